#pragma once
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/effects/ParticleEmitter.h"

namespace platform {

// Throws an emitter's particles at a moment of an animator's state: a burst each time the state's
// normalized time passes `burstAt` (once a loop of a looping state; a negative value never), and,
// with `emitWhileIn`, the emitter's steady flow exactly while the state plays. Reads the animator,
// never changes it; does nothing while the Effects do not draw.
class StateEmitter : public Component {
public:
  Ref<Animator> animator;
  std::string state;
  Ref<ParticleEmitter> emitter;
  float burstAt = -1;
  bool emitWhileIn = false;

  void onLateFrame() override;

  static void describe(TypeBuilder<StateEmitter>& t) {
    t.field("animator", &StateEmitter::animator)
        .field("state", &StateEmitter::state)
        .field("emitter", &StateEmitter::emitter)
        .field("burstAt", &StateEmitter::burstAt)
        .field("emitWhileIn", &StateEmitter::emitWhileIn);
  }

private:
  bool passed(float time);

  bool wasIn_ = false;
  float lastTime_ = 0;
};

}  // namespace platform
