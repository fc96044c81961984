#pragma once
#include "platform/core/HierarchyList.h"
#include "platform/core/Subsystem.h"

namespace platform {

class Animator;
class World;

// Moves every active, enabled Animator on once a frame, in hierarchy order: its layers' states
// advance by the scaled frame time and take their transitions, then its object's started components
// get the IK pass, once a layer, with IK goals writable only meanwhile. Animators join while they
// are enabled on active objects: provide it before objects become active.
class Animation : public Subsystem {
public:
  explicit Animation(World& world) : world_(world), animators_(world) {}

  void animate() override;
  void add(Animator& animator);
  void remove(const Animator& animator);

private:
  void ikPass(Animator& animator);

  World& world_;
  HierarchyList<Animator> animators_;
};

}  // namespace platform
