/*
 * Starts one shake on the frame where the crash flag turns from false to true.
 */
#include "game/bicycle/CrashShake.h"

#include "platform/core/World.h"
#include "platform/effects/Effects.h"

void CrashShake::onLateFrame() {
  platform::Effects* fx = world().find<platform::Effects>();
  if (!fx || !fx->drawing()) return;
  if (bike->crashed && !wasCrashed_) fx->shake(strength, seconds);
  wasCrashed_ = bike->crashed;
}
