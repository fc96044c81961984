/*
 * Prepares the level's timer and leads both ends of the intro, its full wait and a skip, into
 * handOver.
 */
#include "game/gameplay/LevelModel_Handler.h"

#include "game/gameplay/GameplayScript_Handler.h"

void LevelModel_Handler::onStart() {
  timerScript->time = timeAloted;
  timerScript->timerText = GameplayScript_Handler::gsh->timerText;
}

platform::Sequence LevelModel_Handler::cutSceneCalled() {
  co_await platform::wait(cutSceneDuration);
  // Without this check, a skip at 6 seconds of a 10 second intro would hand over again at 10.
  if (skipCutScene) co_return;
  handOver();
}

void LevelModel_Handler::skipCutSceneHandler() {
  skipCutScene = true;
  handOver();
}

void LevelModel_Handler::handOver() {
  // Set first, so skipButtonPressed already sees it during the calls below.
  handedOver_ = true;
  GameplayScript_Handler& controller = *GameplayScript_Handler::gsh;
  controller.skipCutScene->setActive(false);  // the intro is over: nothing is left to skip
  controller.showButtons();
  controller.ObjectiveDialoug();
  onCutSceneEndEvent.invoke();
}
