/*
 * Turns pointer events into hub values. A press on the stick is handled as a drag, and a drag
 * picks one stick by screen position, converts the point to a vector with stickAt, moves the knob
 * and writes the vector to the hub. Presses on named buttons raise flags instead. What was set
 * stays in the hub between events until a release clears it.
 */
#include "game/bicycle/mobileControls.h"

#include <string>

#include "platform/core/FindOrFault.h"
#include "platform/core/Pointer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

using platform::Vec2;
using platform::Vec3;

namespace {

const platform::RectTransform& rectOf(const platform::Image& image) {
  return platform::findOrFault::component<platform::RectTransform>(image.gameObject(), "RectTransform");
}

platform::Image& knobOf(const platform::Image& background) {
  // The knob has to stay the first child of its background.
  return platform::findOrFault::component<platform::Image>(background.gameObject().child(0), "Image");
}

}  // namespace

void mobileControls::connect() {
  ctrlHub = &platform::findOrFault::object(world(), "gameScenario");
  outsideControls = &platform::findOrFault::component<controlHub>(*ctrlHub, "controlHub");
  joystickImg = &knobOf(*bgImgJoyRight);
  joystickImgLeft = &knobOf(*bgImgJoyLeft);
}

controlHub& mobileControls::hub() {
  // connect also finds both knobs, so a handler has to call hub() before it touches them.
  if (!outsideControls) connect();
  return *outsideControls;
}

// The point relative to the background's pivot, over its size: the right background's pivot sits
// on its right edge and both sit on their bottom edge, so the vector spans -1..1 each way. A
// background shrunk to nothing (the controls hidden after a crash) gives no vector.
bool mobileControls::stickAt(const platform::Image& background, Vec2 p, Vec3& vector) {
  const platform::RectTransform& rect = rectOf(background);
  platform::Rect r = rect.screenRect();
  if (r.width <= 0 || r.height <= 0) return false;
  // For a background 200 wide with its pivot on the right edge at 1200, a point at 1100 gives
  // local.x = -0.5 and vector.x = 0, the centre.
  Vec2 local = (p - Vec2(r.x + rect.pivot.x * r.width, r.y + rect.pivot.y * r.height)) / Vec2(r.width, r.height);
  vector = {2 * local.x + 1, 0, 2 * local.y - 1};
  // Only vectors longer than 1 are normalised: a corner at (1, 1) becomes about (0.71, 0.71),
  // smaller deflections keep their size, and a zero vector is never divided by its length.
  if (glm::length(vector) > 1) vector = glm::normalize(vector);
  return true;
}

void mobileControls::placeKnob(const platform::Image& background, const platform::Image& knob, const Vec3& vector) {
  platform::Rect r = rectOf(background).screenRect();
  auto& knobRect = platform::findOrFault::component<platform::RectTransform>(knob.gameObject(), "RectTransform");
  // Full deflection moves the knob by half the background's size; at 200 wide, x = 0.5 gives 50.
  knobRect.anchoredPosition = {vector.x * r.width * 0.5f, vector.z * r.height * 0.5f};
}

void mobileControls::onPointerDrag(const platform::PointerEvent& event) {
  Vec2 p = event.position;
  float halfWidth = static_cast<float>(world().get<platform::Ui>().screenSize().width / 2);
  controlHub& hub = this->hub();
  // The screen test comes before stickAt, so a point in one half can't overwrite the other stick's
  // vector. A point exactly on the middle moves neither stick.
  if (p.x > halfWidth && stickAt(*bgImgJoyRight, p, inputVector)) {
    placeKnob(*bgImgJoyRight, *joystickImg, inputVector);
    hub.Vertical = inputVector.z;
    hub.Horizontal = inputVector.x;
  }
  if (p.x < halfWidth && p.y < kLeftStickTop && stickAt(*bgImgJoyLeft, p, inputVectorLeft)) {
    placeKnob(*bgImgJoyLeft, *joystickImgLeft, inputVectorLeft);
    hub.VerticalMassShift = inputVectorLeft.z;
    hub.HorizontalMassShift = inputVectorLeft.x;
  }
}

void mobileControls::onPointerDown(const platform::PointerEvent& event) {
  platform::GameObject* under = world().get<platform::Ui>().receiverAt(event.position);
  if (!under) return;
  // The press itself counts as a drag, so the stick deflects before the pointer moves. The name
  // then matches no button in pressButton.
  if (under->name() == "Stick") onPointerDrag(event);
  pressButton(under->name());
}

void mobileControls::pressButton(const std::string& name) {
  controlHub& hub = this->hub();
  // Flags are only raised here; onPointerUp lowers them.
  if (name == "Button_X") hub.rearBrakeOn = true;
  if (name == "Button_R") hub.restartBike = true;
  if (name == "Button_Rf") hub.fullRestartBike = true;
  if (name == "Button_rev") hub.reverse = true;
}

void mobileControls::onPointerUp(const platform::PointerEvent&) {
  controlHub& hub = this->hub();
  inputVector = inputVectorLeft = Vec3(0, 0, 0);
  placeKnob(*bgImgJoyRight, *joystickImg, inputVector);
  placeKnob(*bgImgJoyLeft, *joystickImgLeft, inputVectorLeft);
  // The event isn't looked at: a release of any pointer centres both knobs and resets all eight
  // hub fields.
  hub.rearBrakeOn = hub.restartBike = hub.fullRestartBike = hub.reverse = false;
  hub.Vertical = hub.Horizontal = hub.VerticalMassShift = hub.HorizontalMassShift = 0;
}

void mobileControls::describe(platform::TypeBuilder<mobileControls>& t) {
  using M = mobileControls;
  t.field("bgImgJoyRight", &M::bgImgJoyRight)
      .field("bgImgJoyLeft", &M::bgImgJoyLeft)
      .field("joystickImg", &M::joystickImg)
      .field("joystickImgLeft", &M::joystickImgLeft)
      .field("inputVector", &M::inputVector)
      .field("inputVectorLeft", &M::inputVectorLeft)
      .field("ctrlHub", &M::ctrlHub)
      .field("outsideControls", &M::outsideControls);
}
