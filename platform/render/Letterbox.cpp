/*
 * Fits a picture of a reference size into a window at one scale, centred between bars, and maps
 * text sizes and pointer positions accordingly.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox letterbox(Vec2 reference, int windowWidth, int windowHeight) {
  Vec2 window{static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
  // The smaller ratio makes both sides fit: 800x600 in 1920x1080 gives min(2.4, 1.8) = 1.8 and an
  // offset of (240, 0).
  float scale = std::min(window.x / reference.x, window.y / reference.y);
  return {scale, (window - reference * scale) * 0.5f};
}

int textPixelSize(float size, const Letterbox& box) { return std::max(1, static_cast<int>(std::lround(size * box.scale))); }

Vec2 Letterbox::toReference(Vec2 windowPixel, int windowHeight) const {
  // Window y runs down and reference y runs up. A point in the bars maps outside the reference
  // area and is not clamped.
  Vec2 fromBottom{windowPixel.x, static_cast<float>(windowHeight) - windowPixel.y};
  return (fromBottom - offset) / scale;
}

}  // namespace platform
