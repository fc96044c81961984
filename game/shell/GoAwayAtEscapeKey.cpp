/*
 * Deactivates its own object on Escape, so something else must reopen it.
 */
#include "game/shell/GoAwayAtEscapeKey.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

void GoAwayAtEscapeKey::onFrame() {
  if (world().get<platform::Input>().wentUp("Escape")) gameObject().setActive(false);
}
