/*
 * Decides anew each frame which bicycle sounds run, reading speed, grip and brake torque from the
 * bicycle_code on the same object and the pedal push from the hub. onStart() creates the skid
 * source and attaches the two voices before onFrame() can use them. The skid checks remember their
 * state in one flag per wheel, while the rolling sounds follow a timer.
 */
#include "game/bicycle/bike_sound.h"

#include <algorithm>

#include "game/bicycle/bicycle_code.h"
#include "platform/core/FindOrFault.h"
#include "platform/core/Time.h"

namespace {
constexpr float kPedalling = 0.1f;  // stick push that turns the pedals
constexpr float kNaturalKmh = 18;   // where the chain and the freewheel sound at their clips' pitch
// Seconds without a push before the pedals stand, so keys tapped on and off keep the chain running.
constexpr float kCoastAfter = 0.4f;
}  // namespace

void bike_sound::onStart() {
  ctrlHub = &platform::findOrFault::object(world(), "gameScenario");
  outsideControls = &platform::findOrFault::component<controlHub>(*ctrlHub, "controlHub");
  platform::AudioSource& source = gameObject().addComponent<platform::AudioSource>();
  source.loop = false;
  source.playOnAwake = false;
  source.setClip(skid);
  source.pitch = 1;
  source.setVolume(1);
  skidSound = &source;
  linkToBike = &platform::findOrFault::component<bicycle_code>(gameObject(), "bicycle_code");
  chainVoice_.attach(*this, chain, 0.5f, true);
  freewheelVoice_.attach(*this, freewheel, 0.4f, true);
}

void bike_sound::onFrame() {
  const bicycle_code& bike = *linkToBike;
  skidRear(bike);
  skidFront(bike);
  roll(bike);
}

// Chain and freewheel exclude each other, and both stop when the bicycle stands or has crashed.
// sincePush_ starts at 1, beyond kCoastAfter, so a bicycle that rolls before the first push ticks
// instead of sounding pedalled.
void bike_sound::roll(const bicycle_code& bike) {
  const bool rolling = bike.bikeSpeed > kStandingKmh && !bike.crashed;
  sincePush_ = outsideControls->Vertical > kPedalling ? 0 : sincePush_ + time().delta();
  const bool pedalling = rolling && sincePush_ < kCoastAfter;
  const bool coasting = rolling && !pedalling;
  // At 9 km/h or less the pitch is 0.5, at 18 it is 1, and from 36 it stays at 2.
  const float pitch = std::clamp(bike.bikeSpeed / kNaturalKmh, 0.5f, 2.0f);
  for (auto [voice, on] : {std::pair{&chainVoice_, pedalling}, std::pair{&freewheelVoice_, coasting}}) {
    if (!on) {
      voice->stop();
      continue;
    }
    voice->setPitch(pitch);
    // This runs every frame, so an unconditional play would keep restarting the clip.
    if (!voice->isPlaying()) voice->play();
  }
}

// A source that is not playing has nothing to stop.
void bike_sound::silence() {
  if (skidSound->isPlaying()) skidSound->stop();
}

void bike_sound::skidRear(const bicycle_code& bike) {
  float stiffness = bike.coll_rearWheel->sidewaysFriction.stiffness;
  bool moving = bike.bikeSpeed > kStandingKmh;
  // The flag starts the clip once per slide rather than on every frame of it.
  if (stiffness < kSlidingStiffness && !isSkidingRear && moving) {
    skidSound->play();
    isSkidingRear = true;
  } else if ((stiffness >= kSlidingStiffness && isSkidingRear) || !moving) {
    silence();
    isSkidingRear = false;
  }
}

void bike_sound::skidFront(const bicycle_code& bike) {
  float brake = bike.coll_frontWheel->brakeTorque;
  bool moving = bike.bikeSpeed > kStandingKmh;
  // brakeFront() sets the torque to the push times frontBrakePower, so only a nearly full brake
  // counts: 2990 or more for a power of 3000.
  if (brake >= bike.frontBrakePower - 10 && !isSkidingFront && moving) {
    skidSound->play();
    isSkidingFront = true;
  } else if ((brake < bike.frontBrakePower && isSkidingFront) || !moving) {
    silence();
    isSkidingFront = false;
  }
}

void bike_sound::describe(platform::TypeBuilder<bike_sound>& t) {
  t.field("linkToBike", &bike_sound::linkToBike)
      .field("skidSound", &bike_sound::skidSound)
      .field("skid", &bike_sound::skid)
      .field("chain", &bike_sound::chain)
      .field("freewheel", &bike_sound::freewheel)
      .field("isSkidingFront", &bike_sound::isSkidingFront)
      .field("isSkidingRear", &bike_sound::isSkidingRear)
      .field("ctrlHub", &bike_sound::ctrlHub)
      .field("outsideControls", &bike_sound::outsideControls);
}
