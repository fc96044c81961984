#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

namespace platform {

// The player's figure on foot, driven by the touch-controls layer: the axes "Vertical" and
// "Horizontal" walk it at up to `moveSpeed` metres a second, forward and right as seen from
// `camera` (along the world's z and x when no camera is set), turning it toward where it walks at
// `turnSpeed` degrees a second. `jumpKey` (keyboard or touch-controls key) makes it jump at
// `jumpSpeed` metres a second while it stands on something within `groundProbe` metres below its
// feet: the bottom of its capsule collider, or its origin when it has none. Jumping takes a dynamic Rigidbody; a figure without one walks
// through its transform; a body is walked in the physics steps, a figure without one once a frame.
// `speedParameter` (float) and `jumpTrigger` name the figure's Animator parameters, when set.
class OnFootController : public Component {
public:
  Ref<Transform> camera;
  float moveSpeed = 4;
  float turnSpeed = 720;
  float jumpSpeed = 5;
  float groundProbe = 0.2f;
  std::string jumpKey = "Space";
  std::string speedParameter;
  std::string jumpTrigger;

  bool grounded() const;

  void onFrame() override;
  void onPhysicsStep() override;

  static void describe(TypeBuilder<OnFootController>& t) {
    t.field("camera", &OnFootController::camera)
        .field("moveSpeed", &OnFootController::moveSpeed)
        .field("turnSpeed", &OnFootController::turnSpeed)
        .field("jumpSpeed", &OnFootController::jumpSpeed)
        .field("groundProbe", &OnFootController::groundProbe)
        .field("jumpKey", &OnFootController::jumpKey)
        .field("speedParameter", &OnFootController::speedParameter)
        .field("jumpTrigger", &OnFootController::jumpTrigger);
  }

private:
  // Where the axes point, horizontal, at most 1 long.
  Vec3 wish() const;
  // How far below the origin the feet are.
  float feetDepth() const;
  void stride(float dt);
  void jump();
};

}  // namespace platform
