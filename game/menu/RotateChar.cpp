/*
 * Turns the model while it is dragged, multiplying the new turn on the left so that it applies in
 * world axes.
 */
#include "game/menu/RotateChar.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

void RotateChar::onFrame() {
  if (!dragging_) return;
  float degrees = -(world().get<platform::Input>().pointerAxisX() * speed);
  transform().setRotation(glm::angleAxis(glm::radians(degrees), platform::kUp) * transform().rotation());
}
