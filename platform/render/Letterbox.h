#pragma once
#include "platform/core/Math.h"

namespace platform {

// How the reference screen fits a window: scaled uniformly by the shorter side's scale and
// centred, leaving bars on the longer side.
struct Letterbox {
  float scale = 1;
  Vec2 offset{0, 0};  // the reference screen's bottom-left corner in window pixels, origin bottom left

  // Window pixels (origin top left, as the window system reports the pointer) to reference pixels
  // (origin bottom left, as the UI lays out).
  Vec2 toReference(Vec2 windowPixel, int windowHeight) const;
  // Reference pixels to window pixels, both origin bottom left.
  Vec2 toWindow(Vec2 reference) const { return offset + reference * scale; }
};

Letterbox letterbox(Vec2 reference, int windowWidth, int windowHeight);

// The pixel height a text of `size` reference pixels is drawn at in the window: at least 1.
int textPixelSize(float size, const Letterbox& box);

}  // namespace platform
