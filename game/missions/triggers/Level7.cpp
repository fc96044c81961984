/*
 * Turns the player's entry into a race start in two stages. At once, onTriggerEntered trades the
 * main camera for cs5 and hides the controls. After four seconds cson2 reverses that, trades
 * dummyplayer for swimplayer, plays "jump" on all five swimmers and, a second later, sets the four
 * opponents off.
 */
#include "game/missions/triggers/Level7.h"

#include "game/missions/triggers/HandOver.h"
#include "platform/core/FindOrFault.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/physics/BoxCollider.h"

namespace {
constexpr float kRaceFollowDistance = 7;
}  // namespace

std::array<platform::GameObject*, 4> Level7::opponents() const {
  return {&*swimopp1, &*swimopp2, &*swimopp3, &*swimopp4};
}

void Level7::setFollowDistance() const {
  platform::findOrFault::component<platform::ThirdPersonCamera>(*playermaincamera, "ThirdPersonCamera")
      .setFollowDistance(kRaceFollowDistance);
}

void Level7::onTriggerEntered(platform::Collider& other) {
  if (!hand_over::isPlayer(other)) return;
  startSequence(cson2(), "cson2");
  cs5->setActive(true);
  playermaincamera->setActive(false);
  hand_over::showControls(*joy1, false);
  onCutSceneEndEvent.invoke();
  setFollowDistance();
}

platform::Sequence Level7::cson2() {
  co_await platform::wait(4);
  playermaincamera->setActive(true);

  // For this short wait the main camera and cs5 are both active, so the camera is back before cs5
  // goes.
  co_await platform::wait(0.01);
  dummyplayer->setActive(false);
  cs5->setActive(false);
  hand_over::showControls(*joy1, true);
  setFollowDistance();
  onCutSceneEndEvent.invoke();
  swimplayer->setActive(true);
  // As triggers the boxes report overlaps instead of blocking, and all four are switched before
  // the first jump plays.
  for (platform::GameObject* opponent : opponents())
    platform::findOrFault::component<platform::BoxCollider>(*opponent, "BoxCollider").setTrigger(true);
  for (platform::GameObject* opponent : opponents()) hand_over::play(*opponent, "jump");
  hand_over::play(*swimplayer, "jump");

  co_await platform::wait(1);
  hand_over::showControls(*joy1, true);
  for (platform::GameObject* opponent : opponents()) hand_over::setOff(*opponent, "swim");
}
