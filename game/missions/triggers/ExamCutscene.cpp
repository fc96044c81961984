/*
 * Swaps the walking player for a cutscene on entry, then the cutscene for the exam.
 */
#include "game/missions/triggers/ExamCutscene.h"

#include "game/missions/triggers/HandOver.h"

void ExamCutscene::onTriggerEntered(platform::Collider& other) {
  if (!hand_over::isPlayer(other)) return;
  fade->setActive(true);
  startSequence(StartCS2(), "StartCS2");
  playercam->setActive(false);
  player->setActive(false);
  hand_over::showControls(*control, false);
  cs2->setActive(true);
  desti->setActive(false);
}

// Counted from entry, the fade lifts at 1 s, returns at 15 s to cover the swap to the exam, and
// lifts at 16 s.
platform::Sequence ExamCutscene::StartCS2() {
  co_await platform::wait(1);
  fade->setActive(false);
  co_await platform::wait(14);
  fade->setActive(true);
  exame->setActive(true);
  paper().setActive(true);
  cs2->setActive(false);
  co_await platform::wait(1);
  fade->setActive(false);
}
