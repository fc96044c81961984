/*
 * Moves the scene through two dress changes and into a race, one step per tagged zone.
 * onTriggerEntered matches the tag of the object met and runs its step: the two door steps show a
 * changing spot, and the other three start a timed sequence that brings back what they hid. The
 * steps share the door, the fade screen and the two joystick images. No counter records the
 * progress; it lies in which objects are active, as when fadeoff2 shows cuberace and raceTrack
 * hides it again.
 */
#include "game/missions/triggers/LevelsFunctions.h"

#include <string_view>

#include "game/missions/triggers/HandOver.h"
#include "platform/animation/Animator.h"
#include "platform/core/FindOrFault.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"

namespace {

// Pairs a zone's tag with the member function to run on the component that made the contact.
struct Zone {
  std::string_view tag;
  void (LevelsFunctions::*step)();
};

}  // namespace

void LevelsFunctions::describe(platform::TypeBuilder<LevelsFunctions>& t) {
  t.field("currentPlayer", &LevelsFunctions::currentPlayer)
      .field("cube1", &LevelsFunctions::cube1)
      .field("door", &LevelsFunctions::door)
      .field("changedresscube", &LevelsFunctions::changedresscube)
      .field("fadescreen", &LevelsFunctions::fadescreen)
      .field("joy1", &LevelsFunctions::joy1)
      .field("joy2", &LevelsFunctions::joy2)
      .field("buttonmain", &LevelsFunctions::buttonmain)
      .field("playermaincamera", &LevelsFunctions::playermaincamera)
      .field("dooropen", &LevelsFunctions::dooropen)
      .field("changedress4cube", &LevelsFunctions::changedress4cube)
      .field("cube2", &LevelsFunctions::cube2)
      .field("cuberace", &LevelsFunctions::cuberace)
      .field("cS", &LevelsFunctions::cS)
      .field("opponent", &LevelsFunctions::opponent)
      .field("raceplayer", &LevelsFunctions::raceplayer)
      .field("opp1", &LevelsFunctions::opp1)
      .field("opp2", &LevelsFunctions::opp2)
      .field("opp3", &LevelsFunctions::opp3)
      .field("opp4", &LevelsFunctions::opp4)
      .field("news", &LevelsFunctions::news)
      .field("spawnpointkaraty", &LevelsFunctions::spawnpointkaraty)
      .field("spwanrace", &LevelsFunctions::spwanrace);
}

void LevelsFunctions::onTriggerEntered(platform::Collider& other) {
  // The five tags differ, so one contact runs at most one step, and an object with another tag
  // runs none. A new zone needs a row here and a step.
  static constexpr Zone kZones[] = {{"dressdoor", &LevelsFunctions::dressDoor},
                                    {"level3dress", &LevelsFunctions::level3Dress},
                                    {"dress4door", &LevelsFunctions::dress4Door},
                                    {"level4dress", &LevelsFunctions::level4Dress},
                                    {"racetrack", &LevelsFunctions::raceTrack}};
  for (const Zone& zone : kZones)
    if (other.gameObject().compareTag(zone.tag)) (this->*zone.step)();
}

void LevelsFunctions::dressDoor() {
  cube1->setActive(false);
  openDoor(*door, *changedresscube);
}

void LevelsFunctions::level3Dress() {
  // The sequence opens with a 0.5 s wait, so the fade and the hiding below take effect before it
  // undoes them.
  startSequence(fadeoff(), "fadeoff");
  changedresscube->setActive(false);
  fadeOut();
  buttonmain->setActive(false);
}

void LevelsFunctions::dress4Door() {
  cube2->setActive(false);
  openDoor(*door, *changedress4cube);
}

// Unlike level3Dress, this also turns the main camera off, so fadeoff2 has to turn it on again.
void LevelsFunctions::level4Dress() {
  startSequence(fadeoff2(), "fadeoff2");
  changedress4cube->setActive(false);
  fadeOut();
  playermaincamera->setActive(false);
}

void LevelsFunctions::raceTrack() {
  startSequence(cson(), "cson");
  cuberace->setActive(false);
  cS->setActive(true);
  showJoysticks(false);
}

// Both door steps pass the same door and differ only in the spot they show.
void LevelsFunctions::openDoor(platform::GameObject& doorObject, platform::GameObject& spot) {
  platform::findOrFault::component<platform::Animator>(doorObject, "Animator").setEnabled(true);
  spot.setActive(true);
}

void LevelsFunctions::fadeOut() {
  fadescreen->setActive(true);
  showJoysticks(false);
}

void LevelsFunctions::showJoysticks(bool on) {
  // Only the Image components are switched; the joystick objects themselves stay active.
  platform::findOrFault::component<platform::Image>(*joy1, "Image").setEnabled(on);
  platform::findOrFault::component<platform::Image>(*joy2, "Image").setEnabled(on);
}

std::array<platform::GameObject*, 4> LevelsFunctions::racers() const { return {&*opp1, &*opp2, &*opp3, &*opp4}; }

platform::Sequence LevelsFunctions::fadeoff() {
  co_await platform::wait(0.5);
  dooropen->setActive(false);
  buttonmain->setActive(true);
  showJoysticks(true);
  fadescreen->setActive(false);
}

// Does more than lift the fade: it also shows cuberace and opponent, which prepares the race.
platform::Sequence LevelsFunctions::fadeoff2() {
  co_await platform::wait(0.5);
  playermaincamera->setActive(true);
  buttonmain->setActive(true);
  showJoysticks(true);
  fadescreen->setActive(false);
  cuberace->setActive(true);
  opponent->setActive(true);
}

platform::Sequence LevelsFunctions::cson() {
  co_await platform::wait(5);
  raceplayer->setActive(false);
  cS->setActive(false);
  // No wait separates this from the loop, so the controls return at the moment the four racers
  // start to run.
  showJoysticks(true);
  for (platform::GameObject* racer : racers()) hand_over::setOff(*racer, "run");
}
