#pragma once
#include <memory>
#include <vector>

#include "platform/animation/Pose.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

class RagdollSim;
struct RagdollGround;

// Draws a figure going limp. When its object wakes, the figure `rider` (an Animator posing the
// skeleton of this object's FigureLook) becomes a ragdoll where it stands, in its last pose, moving
// with `carrier`: this object's look then stands on the ragdoll's bones, in the colours of the
// rider's own look when it has one.
//
// Like posing it is presentation only: it acts only while the Animation service poses, and its
// bodies live in a world of their own with static copies of the solid colliders (on layers that
// collide with this object's) within `groundReach` metres, so nothing in the game's world feels it.
class Ragdoll : public Component {
public:
  Ref<GameObject> rider;
  Ref<Rigidbody> carrier;
  float groundReach = 30;

  Ragdoll();
  ~Ragdoll() override;

  // The bones relative to this object as they are now, or null when there is no ragdoll.
  const Pose* pose();
  // The running ragdoll, or null.
  RagdollSim* sim() { return sim_.get(); }

  void onAwake() override;
  void onLateFrame() override;

  static void describe(TypeBuilder<Ragdoll>& t) {
    t.field("rider", &Ragdoll::rider).field("carrier", &Ragdoll::carrier).field("groundReach", &Ragdoll::groundReach);
  }

private:
  void build();
  std::vector<RagdollGround> groundNear(const Vec3& point) const;

  std::shared_ptr<const Skeleton> skeleton_;
  std::unique_ptr<RagdollSim> sim_;
  Pose pose_;
};

}  // namespace platform
