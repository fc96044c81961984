/*
 * Toggles reverse on a click, with the same freeze and timed release in both directions.
 */
#include "game/bicycle/BicycleReverseHandlingsl7.h"

#include "game/bicycle/ReverseButtonSteps.h"
#include "game/bicycle/bicycle_code.h"
#include "platform/physics/Rigidbody.h"

void BicycleReverseHandlingsl7::OnRFbtnClick() {
  reverse_button::Parts parts = reverse_button::partsOf(*bicyclecontrol, *Img1, *img2);
  if (!parts.bike.isReverseOn) {
    reverse_button::turnOnAndHold(*this, parts);
    return;
  }
  reverse_button::setReverse(parts, false);
  // Must be paired with the sequence started next, since nothing else in this class makes the body
  // non-kinematic again.
  reverse_button::hold(parts);
  startSequence(stopiskinematic(), "stopiskinematic");
}

platform::Sequence BicycleReverseHandlingsl7::stopiskinematic() {
  return reverse_button::releaseHold(reverse_button::partsOf(*bicyclecontrol, *Img1, *img2).body);
}
