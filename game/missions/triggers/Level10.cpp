/*
 * Times a level opening from onStart through one sequence.
 */
#include "game/missions/triggers/Level10.h"

void Level10::onStart() {
  MainCamera->setActive(false);
  startSequence(StartCS(), "StartCS");
  cs1->setActive(true);
}

// The cutscene ends at 9.1 s with the objective; marker and camera follow at 11.1 s.
platform::Sequence Level10::StartCS() {
  co_await platform::wait(0.1);
  playercam->setActive(false);
  co_await platform::wait(9);
  cs1->setActive(false);
  objective->setActive(true);
  co_await platform::wait(2);
  finaldesti->setActive(true);
  playercam->setActive(true);
}
