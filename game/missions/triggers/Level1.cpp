/*
 * Runs the bicycle level's opening as one timed sequence started from onStart.
 */
#include "game/missions/triggers/Level1.h"

void Level1::onStart() {
  MainCamera->setActive(false);
  mainController->setActive(false);
  startSequence(StartCS(), "StartCS");
}

// Counted from the start: P1 at 3.15 s, P2 at 13.3 s, fade at 25.3 s, handover at 26.3 s.
platform::Sequence Level1::StartCS() {
  co_await platform::wait(3.15);
  P1->setActive(true);
  co_await platform::wait(10.15);
  P2->setActive(true);
  co_await platform::wait(12);
  fadeScreen->setActive(true);
  co_await platform::wait(1);
  fadeScreen->setActive(false);
  cycleControl->setActive(true);
  pasueButton->setActive(true);
  cS1->setActive(false);
  allP->setActive(false);
}
