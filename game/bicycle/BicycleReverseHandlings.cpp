/*
 * Toggles reverse on a click, using the shared steps to turn it on and adding its own drive and
 * brake changes when turning it off.
 */
#include "game/bicycle/BicycleReverseHandlings.h"

#include "game/bicycle/ReverseButtonSteps.h"
#include "game/bicycle/bicycle_code.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kBrakePowerAfterReverse = 100;
}

void BicycleReverseHandlings::OnRFbtnClick() {
  reverse_button::Parts parts = reverse_button::partsOf(*bicyclecontrol, *Img1, *img2);
  if (!parts.bike.isReverseOn) {
    reverse_button::turnOnAndHold(*this, parts);
    return;
  }
  reverse_button::setReverse(parts, false);
  startSequence(stopiskinematic(), "stopiskinematic");
  // Clears torque left on the wheel, which would otherwise keep its last value until something
  // writes it again.
  parts.bike.coll_rearWheel->motorTorque = 0;
  parts.bike.frontBrakePower = kBrakePowerAfterReverse;
}

platform::Sequence BicycleReverseHandlings::stopiskinematic() {
  return reverse_button::releaseHold(reverse_button::partsOf(*bicyclecontrol, *Img1, *img2).body);
}
