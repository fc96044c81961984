#pragma once
#include <array>

#include "platform/core/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

namespace platform {

enum class CanvasRenderMode { ScreenOverlay, ScreenCamera, World };
template <>
struct EnumNames<CanvasRenderMode> {
  static constexpr std::array names{"ScreenOverlay", "ScreenCamera", "World"};
};

// The root of a UI: the rectangles below it are laid out on the screen and take the pointer while
// the canvas is enabled. The render mode and camera tell the window front end how to draw it; the
// layout is the same in every mode. Higher sorting orders lie on top of lower ones.
class Canvas : public Component {
public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenOverlay;
  Ref<Camera> camera;
  int sortingOrder = 0;

  static void describe(TypeBuilder<Canvas>& t) {
    t.field("renderMode", &Canvas::renderMode).field("camera", &Canvas::camera).field("sortingOrder", &Canvas::sortingOrder);
  }
};

// The canvas an object's rectangle lies under: the first on the object or its nearest ancestor
// with one, enabled or not (a disabled one hides what lies under it).
inline const Canvas* nearestCanvas(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (const Canvas* c = o->getComponent<Canvas>()) return c;
  return nullptr;
}

}  // namespace platform
