#pragma once
#include "platform/core/Math.h"
#include "platform/render/Letterbox.h"

namespace app {

// Where the UI's screen lies in the window: the render library's letterbox, in the window's own
// coordinates (those pointer events use), and the window's size in them.
struct UiPlacement {
  platform::Letterbox box;
  int windowWidth = 1280, windowHeight = 720;

  static UiPlacement fit(int uiWidth, int uiHeight, int windowWidth, int windowHeight) {
    return {platform::letterbox({static_cast<float>(uiWidth), static_cast<float>(uiHeight)}, windowWidth, windowHeight),
            windowWidth, windowHeight};
  }
  // A window position (origin top left) in UI pixels (origin bottom left).
  platform::Vec2 toUi(float x, float y) const { return box.toReference({x, y}, windowHeight); }
  // A UI position as a window position, origin top left.
  platform::Vec2 toWindow(platform::Vec2 ui) const {
    platform::Vec2 fromBottom = box.toWindow(ui);
    return {fromBottom.x, static_cast<float>(windowHeight) - fromBottom.y};
  }
};

}  // namespace app
