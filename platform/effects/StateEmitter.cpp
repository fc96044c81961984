#include "platform/effects/StateEmitter.h"

#include "platform/core/World.h"
#include "platform/effects/Effects.h"

namespace platform {

void StateEmitter::onLateFrame() {
  const Effects* fx = world().find<Effects>();
  if (!fx || !fx->drawing()) return;
  const bool in = animator->isActiveAndEnabled() && animator->isInState(state);
  if (emitWhileIn) emitter->emitting = in;
  if (in && burstAt >= 0 && passed(animator->normalizedTime())) emitter->burst();
  wasIn_ = in;
}

// Whether this frame's time in the state passed the burst moment: entering the state starts it
// afresh at 0, and a looping state's time falling back starts its next loop.
bool StateEmitter::passed(float time) {
  const float before = !wasIn_ || time < lastTime_ ? -1.0f : lastTime_;
  lastTime_ = time;
  return before < burstAt && time >= burstAt;
}

}  // namespace platform
