#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

class bicycle_code;
namespace platform {
class Rigidbody;
}

// What both reverse buttons do alike: switch the bicycle's reverse gear directly, at any speed,
// hold the bicycle in place for a moment and swap the icons (img2 shows while reverse is on).
namespace reverse_button {

struct Parts {
  bicycle_code& bike;
  platform::Rigidbody& body;
  platform::GameObject& Img1;
  platform::GameObject& img2;
};

Parts partsOf(platform::GameObject& bicyclecontrol, platform::GameObject& Img1, platform::GameObject& img2);
void setReverse(const Parts& parts, bool on);
void hold(const Parts& parts);
// Lets the held bicycle move again after 0.2 s.
platform::Sequence releaseHold(platform::Ref<platform::Rigidbody> body);

// Reverse on, held in place until the button's stopiskinematic releases it.
template <class Button>
void turnOnAndHold(Button& button, const Parts& parts) {
  setReverse(parts, true);
  hold(parts);
  button.startSequence(button.stopiskinematic(), "stopiskinematic");
  button.log().info("turning reverse On on btn click");
}

}  // namespace reverse_button
