#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Pointer.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// An on-screen stick of the touch-controls layer. A finger pressed on its rectangle and dragged
// away from the rectangle's centre sets the virtual axes `horizontalAxis` and `verticalAxis` to its
// offset, reaching ±1 at `radius` pixels (the offset is held within that circle); letting go, or
// switching the stick off, sets them back to 0. `knob`, when set, is moved by the offset to show it.
// Its object needs a UI rectangle that takes the pointer (a raycast Image).
class TouchStick : public Component {
public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  float radius = 80;
  Ref<RectTransform> knob;

  // The stick's offset, within the unit circle.
  Vec2 deflection() const { return deflection_; }

  void onPointerDown(const PointerEvent& e) override { follow(e.position); }
  void onPointerDrag(const PointerEvent& e) override { follow(e.position); }
  void onPointerUp(const PointerEvent&) override { show({0, 0}); }
  void onDisabled() override;

  static void describe(TypeBuilder<TouchStick>& t) {
    t.field("horizontalAxis", &TouchStick::horizontalAxis)
        .field("verticalAxis", &TouchStick::verticalAxis)
        .field("radius", &TouchStick::radius)
        .field("knob", &TouchStick::knob);
  }

private:
  void follow(Vec2 pointer);
  void show(Vec2 deflection);

  Vec2 deflection_{0, 0};
};

}  // namespace platform
