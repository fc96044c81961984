#pragma once
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Turns the preview model about the world's vertical axis, through its own pivot, while the user
// drags on it: a drag to the right turns it by a negative angle.
class RotateChar : public platform::Component {
public:
  float speed = 0;  // degrees per pixel of horizontal pointer movement

  void onPointerDown(const platform::PointerEvent&) override { dragging_ = true; }
  void onPointerUp(const platform::PointerEvent&) override { dragging_ = false; }
  void onFrame() override;

  static void describe(platform::TypeBuilder<RotateChar>& t) { t.field("speed", &RotateChar::speed); }

private:
  bool dragging_ = false;
};
