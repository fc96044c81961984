#pragma once
#include <memory>

#include "platform/core/HierarchyList.h"
#include "platform/core/Subsystem.h"

namespace platform {

class Animator;
class Poser;
class TravelSpin;
class World;

// Moves every active, enabled Animator on once a frame, in hierarchy order: its layers' states
// advance by the scaled frame time and take their transitions, then its object's started components
// get the IK pass, once a layer, with IK goals writable only meanwhile. Animators join while they
// are enabled on active objects: provide it before objects become active. With posing on (a front
// end that draws figures asks for it; headless runs leave it off), each animator's Pose is then
// built from its clips and IK goals, every enabled TravelSpin turns its object, and each figure
// look without an Animator takes its idle clip's pose.
class Animation : public Subsystem {
public:
  explicit Animation(World& world);
  ~Animation() override;

  void setPosing(bool on);
  bool posing() const { return poser_ != nullptr; }

  void animate() override;
  void add(Animator& animator);
  void remove(const Animator& animator);
  void add(TravelSpin& spin);
  void remove(const TravelSpin& spin);

private:
  void ikPass(Animator& animator);

  World& world_;
  HierarchyList<Animator> animators_;
  HierarchyList<TravelSpin> spins_;
  std::unique_ptr<Poser> poser_;
};

}  // namespace platform
