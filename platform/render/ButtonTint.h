#pragma once
#include "platform/core/Color.h"

namespace platform {

enum class ButtonState { Normal, Hovered, Pressed, Disabled };

// The colour a button's image is multiplied by in a state.
constexpr Color buttonTint(ButtonState state) {
  switch (state) {
    case ButtonState::Hovered: return {0.96f, 0.96f, 0.96f, 1};
    case ButtonState::Pressed: return {0.78f, 0.78f, 0.78f, 1};
    case ButtonState::Disabled: return {0.78f, 0.78f, 0.78f, 0.5f};
    case ButtonState::Normal: break;
  }
  return kWhite;
}

constexpr Color tinted(Color c, ButtonState state) {
  Color t = buttonTint(state);
  return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}

}  // namespace platform
