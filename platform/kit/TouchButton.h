#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace platform {

// An on-screen button of the touch-controls layer: holds the virtual key `key` down while a
// finger presses it. Its object needs a UI rectangle that takes the pointer (a raycast Image).
// Switching it off lets the key go, also when another finger of the touch layer holds it through
// the virtual key: a button that is not shown holds nothing.
class TouchButton : public Component {
public:
  std::string key = "Space";

  bool pressed() const { return pressed_; }

  void onPointerDown(const PointerEvent&) override;
  void onPointerUp(const PointerEvent&) override { letGo(); }
  void onDisabled() override;

  static void describe(TypeBuilder<TouchButton>& t) { t.field("key", &TouchButton::key); }

private:
  void letGo();

  bool pressed_ = false;
};

}  // namespace platform
