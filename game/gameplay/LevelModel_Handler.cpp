#include "game/gameplay/LevelModel_Handler.h"

#include "game/gameplay/GameplayScript_Handler.h"

void LevelModel_Handler::onStart() {
  timerScript->time = timeAloted;
  timerScript->timerText = GameplayScript_Handler::gsh->timerText;
}

platform::Sequence LevelModel_Handler::cutSceneCalled() {
  co_await platform::wait(cutSceneDuration);
  if (skipCutScene) co_return;
  handOver();
}

void LevelModel_Handler::skipCutSceneHandler() {
  skipCutScene = true;
  handOver();
}

void LevelModel_Handler::handOver() {
  GameplayScript_Handler& controller = *GameplayScript_Handler::gsh;
  controller.showButtons();
  controller.ObjectiveDialoug();
  onCutSceneEndEvent.invoke();
}
