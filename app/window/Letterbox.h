#pragma once
#include <algorithm>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace app {

// The UI's screen scaled uniformly into a window, centred, by the shorter side's scale: between
// window pixels (origin top left) and UI pixels (origin bottom left).
struct Letterbox {
  float uiWidth = 1280, uiHeight = 720;
  float windowWidth = 1280, windowHeight = 720;
  float scale = 1, offsetX = 0, offsetY = 0;

  static Letterbox fit(int uiWidth, int uiHeight, int windowWidth, int windowHeight) {
    Letterbox b;
    b.uiWidth = static_cast<float>(uiWidth);
    b.uiHeight = static_cast<float>(uiHeight);
    b.windowWidth = static_cast<float>(windowWidth);
    b.windowHeight = static_cast<float>(windowHeight);
    b.scale = std::min(b.windowWidth / b.uiWidth, b.windowHeight / b.uiHeight);
    b.offsetX = (b.windowWidth - b.uiWidth * b.scale) / 2;
    b.offsetY = (b.windowHeight - b.uiHeight * b.scale) / 2;
    return b;
  }
  platform::Vec2 toUi(float windowX, float windowY) const {
    return {(windowX - offsetX) / scale, uiHeight - (windowY - offsetY) / scale};
  }
  // A UI rectangle in window pixels with the origin bottom left, as the drawing sees it.
  platform::Rect toWindowFromBottom(const platform::Rect& r) const {
    return {offsetX + r.x * scale, offsetY + r.y * scale, r.width * scale, r.height * scale};
  }
  // The same box for a drawable of another pixel size than the window (a high-density display).
  Letterbox inPixels(int pixelWidth, int pixelHeight) const {
    return fit(static_cast<int>(uiWidth), static_cast<int>(uiHeight), pixelWidth, pixelHeight);
  }
};

}  // namespace app
