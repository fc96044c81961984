/*
 * Compares health with the value read on the last frame the Effects drew and asks for a shake when
 * it fell.
 */
#include "platform/effects/ShakeOnHealthLoss.h"

#include "platform/core/World.h"
#include "platform/effects/Effects.h"

namespace platform {

void ShakeOnHealthLoss::onLateFrame() {
  Effects* fx = world().find<Effects>();
  if (!fx || !fx->drawing()) return;
  const float now = health->current();
  // The first reading has nothing to compare with, so it only sets the baseline.
  if (last_ && now < *last_) fx->shake(strength, seconds);
  last_ = now;
}

}  // namespace platform
