/*
 * Turns a pointer position into a deflection, which show() stores and passes to both axes and the
 * knob together.
 */
#include "platform/kit/TouchStick.h"

#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace platform {

void TouchStick::onDisabled() {
  // A stick at rest leaves the axes alone, keeping values set by others.
  if (deflection_ != Vec2(0, 0)) show({0, 0});
}

void TouchStick::follow(Vec2 pointer) {
  const auto* rect = gameObject().getComponent<RectTransform>();
  if (!rect) throw Fault("", "a touch stick needs a RectTransform");
  // With radius 80, a pointer 40 pixels right of centre gives 0.5; a radius of 0 gives no
  // deflection instead of a division by zero.
  Vec2 offset = radius > 0 ? (pointer - rect->screenRect().center()) / radius : Vec2(0, 0);
  show(glm::length(offset) > 1 ? glm::normalize(offset) : offset);
}

void TouchStick::show(Vec2 deflection) {
  deflection_ = deflection;
  Input& input = world().get<Input>();
  input.setAxis(horizontalAxis, deflection.x);
  input.setAxis(verticalAxis, deflection.y);
  if (knob) knob->anchoredPosition = deflection * radius;
}

}  // namespace platform
