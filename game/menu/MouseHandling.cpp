/*
 * Resets the cursor every frame, undoing a lock set in between.
 */
#include "game/menu/MouseHandling.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

void MouseHandling::freeCursor() { world().get<platform::Input>().setCursor(false, true); }
