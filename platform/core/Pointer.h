#pragma once
#include "platform/core/Math.h"

namespace platform {

// A pointer (finger or mouse) event in screen pixels, origin bottom left.
struct PointerEvent {
  Vec2 position{0, 0};
  Vec2 delta{0, 0};
};

}  // namespace platform
