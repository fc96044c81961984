/*
 * Two paths run side by side. Key presses in the frame update start stunts, most of them sequences
 * that push the bicycle's body between timed waits. The physics step turns the crank from the
 * bicycle's speed, storing energy while Vertical is above zero and spending it through EnergyWaste
 * otherwise. Flips and turns raise stuntIsOn and inStunt together, and StuntHoldForOneSecond reads
 * inStunt so that it doesn't lower a flag they still need.
 */
#include "game/bicycle/pedalControls.h"

#include <cmath>

#include "game/bicycle/bicycle_code.h"
#include "game/bicycle/biker_logic_animator.h"
#include "platform/core/FindOrFault.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using platform::Vec3;

namespace {

// Applied once per physics step, so at 40 km/h the crank turns 10° a step.
constexpr float kCrankDegreesPerKmh = 0.25f;
constexpr float kMaxEnergy = 10;
constexpr float kHopRayLift = 1;
constexpr float kHopRayLength = 1.5f;

}  // namespace

void pedalControls::onStart() {
  ctrlHub = &platform::findOrFault::object(world(), "gameScenario");
  outsideControls = &platform::findOrFault::component<controlHub>(*ctrlHub, "controlHub");
  linkToBike = &platform::findOrFault::component<bicycle_code>(world(), "rigid_bike", "bicycle_code");
  linkToRider = &platform::findOrFault::component<biker_logic_animator>(world(), "char_anim", "biker_logic_animator");
}

void pedalControls::onFrame() {
  const auto& input = world().get<platform::Input>();
  if (input.virtualWentDown("Space")) tryHop();
  if (input.virtualWentDown("N")) startSequence(StuntBackFlip360(), "StuntBackFlip360");
  if (input.virtualWentDown("M")) startSequence(StuntTurnLeft180(), "StuntTurnLeft180");
  if (input.virtualWentDown("B")) startSequence(StuntBunnyShiftRight(), "StuntBunnyShiftRight");
  if (input.virtualWentDown("Slash")) startSequence(StuntHoldForOneSecond(), "StuntHoldForOneSecond");
  // keyboardControls reads the same key as full pedalling, so one press does both.
  if (input.virtualWentDown("2")) StuntManual();
}

void pedalControls::tryHop() {
  log().info("key pressed!");
  // The ray starts 1 above the crank and is 1.5 long, so ground up to 0.5 below the crank allows a
  // hop.
  Vec3 from = transform().position() + Vec3(0, kHopRayLift, 0);
  auto ground = world().get<platform::Physics>().raycast(from, {0, -1, 0}, kHopRayLength, platform::layerMask({"Ground"}));
  if (!ground) {
    log().info("Can't Jump - Not Grounded");
    return;
  }
  log().info("grounded!");
  startSequence(StuntBunnyHope(), "StuntBunnyHope");
}

void pedalControls::onPhysicsStep() {
  float speed = linkToBike->bikeSpeed;
  if (outsideControls->Vertical > 0) {
    turnCrank(speed * kCrankDegreesPerKmh);
    // Filling the store from empty takes about 1000 steps of pedalling, while EnergyWaste drains a
    // full one in about 100.
    if (energy < kMaxEnergy) energy += 0.01f;
    swayRider();
  } else {
    EnergyWaste();
  }
  Vec3 body = veloMan->localPosition();
  // Full steering shifts the body 0.1 sideways; its other two coordinates are kept.
  veloMan->setLocalPosition({outsideControls->Horizontal / 10, body.y, body.z});
}

void pedalControls::turnCrank(float degrees) {
  transform().rotate({degrees, 0, 0});
  pedalRight->transform().rotate({degrees, 0, 0});
  pedalLeft->transform().rotate({-degrees, 0, 0});
}

// The rider's body rocks with the marker, and the marker swings with the crank.
void pedalControls::swayRider() {
  Vec3 marker = CoM->localPosition();
  // The body follows the marker position left by the step before, as the marker moves only further
  // down. For a unit rotation that x lies within -0.02..0.02, so the lean stays within 4° either
  // way.
  if (std::abs(marker.x) < 0.1f) {
    Vec3 e = veloMan->localEulerAngles();
    veloMan->setLocalEulerAngles({e.x, e.y, marker.x * 200});
  }
  marker.x = std::abs(transform().localRotation().x) / 25 - 0.02f;
  CoM->setLocalPosition(marker);
}

void pedalControls::EnergyWaste() {
  if (energy <= 0) return;
  // Each unit of energy short of 10 takes 1 km/h off the speed the crank follows: at 20 km/h with
  // 4 left it turns (20 - 6) * 0.25 = 3.5°.
  turnCrank((linkToBike->bikeSpeed - (kMaxEnergy - energy)) * kCrankDegreesPerKmh);
  energy -= 0.1f;
}

platform::Rigidbody& pedalControls::bikeBody() const {
  // Looked up anew for each push, so no sequence holds a reference to the body across a wait.
  return platform::findOrFault::component<platform::Rigidbody>(stuntBike->gameObject(), "Rigidbody");
}

platform::Sequence pedalControls::StuntBunnyHope() {
  linkToRider->PlayA("bannyhope");
  bikeBody().addForce(Vec3(0, 1, 0) * 40000.0f);
  co_await platform::wait(0.1);
  // The axis is read after the wait, so it fits the way the bicycle points by then. The second
  // torque, 0.2 s later, is stronger and turns the opposite way.
  bikeBody().addTorque(crankRight() * -14000.0f);
  co_await platform::wait(0.2);
  bikeBody().addTorque(crankRight() * 20000.0f);
}

platform::Sequence pedalControls::StuntBunnyShiftRight() {
  linkToRider->PlayA("bannyhope");
  bikeBody().addForce(Vec3(0, 1, 0) * 45000.0f);
  co_await platform::wait(0.1);
  bikeBody().addRelativeTorque({-4000, 0, 0});
  co_await platform::wait(0.1);
  bikeBody().addRelativeTorque({0, 1000, 0});
  co_await platform::wait(0.1);
  bikeBody().addRelativeForce({24000, 0, 0});
  co_await platform::wait(0.2);
  bikeBody().addRelativeTorque({0, -3000, 0});
}

void pedalControls::beginFlip(const char* animation) {
  linkToRider->PlayA(animation);
  // The calling sequence has to clear both flags when it ends.
  stuntIsOn = inStunt = true;
  Vec3 marker = CoM->localPosition();
  CoM->setLocalPosition({marker.x, 0, marker.z});
}

platform::Sequence pedalControls::StuntTurnLeft180() {
  beginFlip("rightflip180");
  for (int push = 1; push <= 6; ++push) {
    bikeBody().addRelativeTorque({0, 10000, 0});
    // Five waits of 0.1 s and a last one of 0.7 s keep the flags up for about 1.2 s, well past the
    // last push.
    co_await platform::wait(push < 6 ? 0.1 : 0.7);
  }
  stuntIsOn = inStunt = false;
}

platform::Sequence pedalControls::StuntBackFlip360() {
  beginFlip("backflip360");
  for (int push = 1; push <= 11; ++push) {
    bikeBody().addTorque(crankRight() * -2500000.0f);
    // Ten short waits and the long one keep the flags up for about 1.7 s.
    co_await platform::wait(push < 11 ? 0.1 : 0.7);
  }
  stuntIsOn = inStunt = false;
}

// Holds the flag half a second; a flip or turn under way keeps it.
platform::Sequence pedalControls::StuntHoldForOneSecond() {
  stuntIsOn = true;
  co_await platform::wait(0.5);
  if (!inStunt) stuntIsOn = false;
}

void pedalControls::StuntManual() { linkToRider->PlayA("manual"); }

void pedalControls::describe(platform::TypeBuilder<pedalControls>& t) {
  using P = pedalControls;
  t.field("linkToBike", &P::linkToBike)
      .field("linkToRider", &P::linkToRider)
      .field("pedalLeft", &P::pedalLeft)
      .field("pedalRight", &P::pedalRight)
      .field("ctrlHub", &P::ctrlHub)
      .field("outsideControls", &P::outsideControls)
      .field("energy", &P::energy)
      .field("CoM", &P::CoM)
      .field("veloMan", &P::veloMan)
      .field("stuntBike", &P::stuntBike)
      .field("stuntIsOn", &P::stuntIsOn)
      .field("inStunt", &P::inStunt);
  t.method("EnergyWaste", &P::EnergyWaste).method("StuntManual", &P::StuntManual);
}
