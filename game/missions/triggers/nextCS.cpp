/*
 * On the player's entry hides the player, its camera and the controls while dummygirl plays
 * "hello", then brings them back nine seconds later.
 */
#include "game/missions/triggers/nextCS.h"

#include "game/missions/triggers/HandOver.h"

void nextCS::onTriggerEntered(platform::Collider& other) {
  if (!hand_over::isPlayer(other)) return;
  maimcontrol->setActive(false);
  desti->setActive(false);
  startSequence(StartCS2(), "StartCS2");
  playercam->setActive(false);
  player->setActive(false);
  hand_over::showControls(*control, false);
  cs2->setActive(true);
  hand_over::play(*dummygirl, "hello");
}

platform::Sequence nextCS::StartCS2() {
  // Waiting first keeps the entry's changes in place for the full nine seconds.
  co_await platform::wait(9);
  maimcontrol->setActive(true);
  desti->setActive(true);
  hand_over::play(*dummygirl, "idle");
  playercam->setActive(true);
  hand_over::showControls(*control, true);
  player->setActive(true);
  cube->setActive(false);
}
