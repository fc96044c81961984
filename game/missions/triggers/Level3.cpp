/*
 * Times a level opening that hands over in one step, 19.1 s after the sequence starts.
 */
#include "game/missions/triggers/Level3.h"

void Level3::onStart() { startSequence(StartCS(), "StartCS"); }

platform::Sequence Level3::StartCS() {
  co_await platform::wait(0.1);
  maincamera->setActive(false);
  co_await platform::wait(19);
  objective->setActive(true);
  cs1->setActive(false);
  maincamera->setActive(true);
  desti->setActive(true);
}
