#pragma once
#include "game/bicycle/controlHub.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

// The on-screen joystick: on its UI surface, the right half of the screen steers and pedals, the
// bottom of the left half shifts the rider's weight, and the named buttons brake the rear wheel,
// restart and toggle reverse. Releasing the pointer clears the hub.
class mobileControls : public platform::Component {
public:
  platform::Ref<platform::Image> bgImgJoyRight;
  platform::Ref<platform::Image> bgImgJoyLeft;
  platform::Ref<platform::Image> joystickImg;      // first child of the right background
  platform::Ref<platform::Image> joystickImgLeft;  // first child of the left background
  platform::Vec3 inputVector{0, 0, 0};      // x and z, length at most 1
  platform::Vec3 inputVectorLeft{0, 0, 0};
  platform::Ref<platform::GameObject> ctrlHub;
  platform::Ref<controlHub> outsideControls;

  // Left-stick drags count only this far up from the bottom of the screen, in pixels.
  static constexpr float kLeftStickTop = 170;

  void onStart() override { connect(); }
  void onPointerDown(const platform::PointerEvent& event) override;
  void onPointerDrag(const platform::PointerEvent& event) override;
  void onPointerUp(const platform::PointerEvent& event) override;

  static void describe(platform::TypeBuilder<mobileControls>& t);

private:
  // Finds the hub and the knobs. A press in the frame the joystick is first shown comes before its
  // start, so the pointer handlers connect first too.
  void connect();
  controlHub& hub();
  // The stick vector of `background` at screen point p; false when the background has no area.
  static bool stickAt(const platform::Image& background, platform::Vec2 p, platform::Vec3& vector);
  static void placeKnob(const platform::Image& background, const platform::Image& knob, const platform::Vec3& vector);
  void pressButton(const std::string& name);
};
