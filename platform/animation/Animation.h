#pragma once
#include <vector>

#include "platform/core/Subsystem.h"

namespace platform {

class Animator;
class GameObject;
class World;

// Moves every active, enabled Animator on once a frame, in hierarchy order: its layers' states
// advance by the scaled frame time and take their transitions, then its object's started components
// get the IK pass, once a layer, with IK goals writable only meanwhile.
class Animation : public Subsystem {
public:
  explicit Animation(World& world) : world_(world) {}

  void animate() override;

private:
  std::vector<Animator*> animators() const;
  void ikPass(Animator& animator);

  World& world_;
};

}  // namespace platform
