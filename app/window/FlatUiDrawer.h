#pragma once
#include "app/window/FrameDrawer.h"

namespace platform {
class GameObject;
}

namespace app {

// A plain drawer: a sky-coloured clear and each shown UI image as a flat rectangle of its colour
// (translucent ones left out), canvases in sorting order, children over their parents.
class FlatUiDrawer : public FrameDrawer {
public:
  void draw(const platform::World& world, int width, int height, const Letterbox& box) override;

private:
  void drawTree(const platform::GameObject& object, const Letterbox& box) const;
};

}  // namespace app
