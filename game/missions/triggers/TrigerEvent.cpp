/*
 * A player's contact makes the whole swap at once; only the onpass event is held back, by gameon's
 * one-second wait.
 */
#include "game/missions/triggers/TrigerEvent.h"

#include "game/missions/triggers/HandOver.h"

void TrigerEvent::onTriggerEntered(platform::Collider& other) {
  if (!hand_over::isPlayer(other)) return;
  player->setActive(false);
  dummy->setActive(true);
  hand_over::showControls(*control, false);
  startSequence(gameon(), "gameon");
  finaldesti->setActive(false);
}

platform::Sequence TrigerEvent::gameon() {
  co_await platform::wait(1);
  onpass.invoke();
}
