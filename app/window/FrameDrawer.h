#pragma once
#include "app/window/Letterbox.h"

namespace platform {
class World;
}

namespace app {

// Draws a frame of the world into the window's current GL context, `width` x `height` pixels,
// the UI placed by `box`.
class FrameDrawer {
public:
  virtual ~FrameDrawer() = default;
  virtual void draw(const platform::World& world, int width, int height, const Letterbox& box) = 0;
};

}  // namespace app
