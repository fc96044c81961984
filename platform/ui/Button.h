#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"
#include "platform/ui/UiElement.h"

namespace platform {

// Raises onClick when the pointer goes down and comes up on it (the UI system decides, as it routes
// the pointer). While not interactable it still takes the pointer, and ignores it.
class Button : public UiElement {
public:
  bool interactable = true;
  EventList onClick;

  bool clickable() const { return interactable && isActiveAndEnabled(); }

  static void describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
  }
};

}  // namespace platform
