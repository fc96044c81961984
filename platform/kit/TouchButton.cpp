/*
 * Turns presses on the button into a held virtual key, with pressed_ recording a press still to be
 * let go.
 */
#include "platform/kit/TouchButton.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace platform {

void TouchButton::onPointerDown(const PointerEvent&) {
  world().get<Input>().pressVirtual(key);
  pressed_ = true;
}

void TouchButton::onDisabled() {
  // Cleared so that a later pointer-up releases nothing.
  pressed_ = false;
  Input& input = world().get<Input>();
  if (input.virtualHeld(key)) input.releaseVirtual(key);
}

void TouchButton::letGo() {
  if (!pressed_) return;
  pressed_ = false;
  world().get<Input>().releaseVirtual(key);
}

}  // namespace platform
