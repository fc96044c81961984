#pragma once
#include "platform/core/Math.h"

namespace platform {

// A rectangle in screen pixels: its bottom-left corner and size, origin bottom left.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // Half-open, so two rectangles sharing an edge never both hold a point on it, and an empty one
  // holds none.
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const Rect&) const = default;
};

}  // namespace platform
