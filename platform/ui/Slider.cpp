/*
 * Keeps a slider's value inside its bounds and maps a pointer's horizontal position to it.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// std::clamp needs its lower bound first, and minValue may be the larger.
float Slider::clamped(float v) const { return std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue)); }

float Slider::value() const { return clamped(value_); }

void Slider::setValue(float v) {
  float before = value();
  value_ = clamped(v);
  if (value_ != before) onValueChanged.invoke();
}

void Slider::follow(const PointerEvent& e) {
  const auto* rect = gameObject().getComponent<RectTransform>();
  if (!rect) throw Fault("", "a slider needs a RectTransform to follow the pointer");
  Rect r = rect->screenRect();
  if (r.width <= 0) return;
  float t = std::clamp((e.position.x - r.x) / r.width, 0.0f, 1.0f);
  // From 10 to 0, a quarter of the way across gives 10 + 0.25 * -10 = 7.5.
  setValue(minValue + t * (maxValue - minValue));
}

}  // namespace platform
