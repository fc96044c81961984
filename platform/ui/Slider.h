#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Pointer.h"
#include "platform/core/Registry.h"
#include "platform/ui/UiElement.h"

namespace platform {

// A value between minValue and maxValue, set by code or by pressing and dragging across the
// object's rectangle (left end: minValue). Listeners of onValueChanged read the new value from the
// slider. minValue may exceed maxValue for a slider that runs the other way.
class Slider : public UiElement {
public:
  Slider() { onValueChanged.leaveUntraced(); }
  float minValue = 0;
  float maxValue = 1;
  EventList onValueChanged;

  // Between minValue and maxValue, whatever a scene file wrote or the bounds became since.
  float value() const;
  // Clamps, and raises onValueChanged when the value read changes.
  void setValue(float value);

  void onPointerDown(const PointerEvent& e) override { follow(e); }
  void onPointerDrag(const PointerEvent& e) override { follow(e); }

  static void describe(TypeBuilder<Slider>& t) {
    t.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value_)
        .field("onValueChanged", &Slider::onValueChanged);
    t.method("setValue", &Slider::setValue);
  }

private:
  float clamped(float v) const;
  void follow(const PointerEvent& e);

  float value_ = 0;
};

}  // namespace platform
