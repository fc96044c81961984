/*
 * Gathers the bicycle's parts once per call, flips the reverse flag together with both icons, and
 * brackets a short freeze with hold and releaseHold.
 */
#include "game/bicycle/ReverseButtonSteps.h"

#include "game/bicycle/bicycle_code.h"
#include "platform/core/FindOrFault.h"
#include "platform/physics/Rigidbody.h"

namespace reverse_button {

Parts partsOf(platform::GameObject& bicyclecontrol, platform::GameObject& Img1, platform::GameObject& img2) {
  return {platform::findOrFault::component<bicycle_code>(bicyclecontrol, "bicycle_code"),
          platform::findOrFault::component<platform::Rigidbody>(bicyclecontrol, "Rigidbody"), Img1, img2};
}

void setReverse(const Parts& parts, bool on) {
  parts.bike.isReverseOn = on;
  parts.img2.setActive(on);
  parts.Img1.setActive(!on);
}

// A kinematic body ignores forces, so wheels and gravity cannot move the bicycle until releaseHold
// clears the flag.
void hold(const Parts& parts) { parts.body.isKinematic = true; }

platform::Sequence releaseHold(platform::Ref<platform::Rigidbody> body) {
  co_await platform::wait(0.2);
  body->isKinematic = false;
}

}  // namespace reverse_button
