/*
 * Carries the gameplay scene from the stored level number to a level in play. onStart reads the
 * progress, spawnLevel activates the level's object and keeps its model, and loadingScreenHandler
 * then shows either the intro or the objective. An intro comes back through LevelModel_Handler,
 * which calls showButtons and ObjectiveDialoug when it ends or is skipped. showButtons starts the
 * script that belongs to the level. Independently of that path, onFrame moves the javelin meter
 * until a throw stops it.
 */
#include "game/gameplay/GameplayScript_Handler.h"

#include <algorithm>

#include "game/gameplay/LevelModel_Handler.h"
#include "game/shell/SavedProgress.h"
#include "game/shell/SoundManager.h"
#include "game/sounds/CrowdGroan.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace {
// Fill added per physics step, whatever the real progress of a load: an empty bar needs about 334
// steps to fill.
constexpr float kLevelLoadingBarStep = 0.003f;
}  // namespace

int GameplayScript_Handler::levelObjectIndex(int level) {
  // Used for both Levels and cutScenes, so the two lists must keep the same order: level 0 takes
  // entry 3 of each, level 3 takes entry 0, and level 5 takes entry 5.
  if (level == 0) return 3;
  if (level == 3) return 0;
  return level;
}

void GameplayScript_Handler::onAwake() {
  time().setTimeScale(1);
  // The first handler to wake while gsh is empty becomes the shared one, and a later one does not
  // replace it. LevelModel_Handler reads gsh in its onStart, so it has to be set by then.
  if (!gsh) gsh = this;
  hideButtons();
}

void GameplayScript_Handler::onStart() {
  SavedProgress& progress = SavedProgress::of(*this);
  log().info("Selected Level " + std::to_string(progress.selectedLevel()));
  // Despite its name, true lets the meter run: onFrame moves it while this is set, and
  // JavelinStick clears it to freeze the value.
  stopJavelin = true;
  selectedLevel = progress.selectedLevel();
  unlockedLevel = progress.totalLevelsUnlocked();
  currentPlayer = progress.currentSelectedPlayer();
  // A scene without a sound manager stays silent instead of following a null reference.
  if (SoundManager::_SoundManager) SoundManager::_SoundManager->playGameplaySounds(0.8f);
  if (progress.comingFromGP() == 0) progress.setComingFromGP(1);
  // selectedLevel must be stored before this call, because spawnLevel reads the member for most
  // levels. The loading sequence comes after it, because it uses the currentLevelModel found here.
  spawnLevel(selectedLevel);
  startSequence(loadingScreenHandler(), "loadingScreenHandler");
  completead = true;
  progress.setSkiped(0);
  progress.setBtnPressed(0);
}

void GameplayScript_Handler::onFrame() {
  if (stopJavelin) JawelinThrow();
}

void GameplayScript_Handler::onLateFrame() {
  if (world().get<platform::Input>().wentDown("Escape")) pauseGameDialoug();
}

void GameplayScript_Handler::onPhysicsStep() {
  if (!Isloading) return;
  LoadingImage->setFillAmount(LoadingImage->fillAmount() + kLevelLoadingBarStep);
  if (LoadingImage->fillAmount() == 1.0f) Isloading = false;
}

// Activates one entry of Levels and remembers its model. The chosen object needs a
// LevelModel_Handler, since the loading sequence, the objective and the skip button all go through
// currentLevelModel.
void GameplayScript_Handler::spawnLevel(int temp) {
  const char* text = temp == 0 ? "Spawning levels from here" : temp == 3 ? "Spawning levels from here1" : "Spawning levels from here2";
  // Only 0 and 3 are mapped from the argument; other levels take their index from selectedLevel.
  // An index outside Levels makes at() throw rather than activate a wrong object.
  int index = temp == 0 || temp == 3 ? levelObjectIndex(temp) : selectedLevel;
  platform::GameObject& level = *Levels.at(static_cast<std::size_t>(index));
  level.setActive(true);
  currentLevelModel = level.getComponent<LevelModel_Handler>();
  log().info(text);
}

// Holds the cover for a fixed display time, then takes one of two ways. A level without an intro
// gets its objective at once. With an intro, this sequence ends early and leaves the objective to
// the model's hand-over, so it does not appear over the cut scene.
platform::Sequence GameplayScript_Handler::loadingScreenHandler() {
  loadingScreen->setActive(true);
  co_await platform::wait(loadingScreenDisplayTime);
  loadingScreen->setActive(false);
  LevelModel_Handler& model = *currentLevelModel;
  if (model.containsCutScene) {
    hideButtons();
    startSequence(model.cutSceneCalled(), "cutSceneCalled");
    // The skip button is offered from the middle of the intro: with a duration of 10 it appears
    // after 5 seconds, and the hand-over hides it again.
    co_await platform::wait(model.cutSceneDuration / 2);
    skipCutScene->setActive(true);
    co_return;
  }
  ObjectiveDialoug();
}

void GameplayScript_Handler::ObjectiveDialoug() {
  // A latch: the first call opens the dialogue, and later calls leave it and its text alone.
  if (primaryObjectives) return;
  primaryObjectives = true;
  objDialoug->setActive(true);
  objText->setText(currentLevelModel->primaryObjective);
}

// The post-intro step, chosen by the stored level. Level 2 gets the javelin button and no start
// object, because its script begins with the player's press in JavelinStick. The others activate
// their start object, and levels 1 and 3 need nothing more than that.
void GameplayScript_Handler::showButtons() {
  int level = SavedProgress::of(*this).selectedLevel();
  if (level == 2) {
    jevlinButton->setActive(true);
    dilog->setActive(true);
    return;
  }
  cutScenes.at(static_cast<std::size_t>(levelObjectIndex(level)))->setActive(true);
  if (level == 1 || level == 3) return;
  startLevelSequence(level);
  if (level == 0) log().info("fourth level");
}

void GameplayScript_Handler::startLevelSequence(int level) {
  switch (level) {
    // The number in the name follows the swapped object, not the level: level 0 uses object 3 and
    // so runs Level4CsOn, while level 4 uses object 4 and runs Level5CsOn.
    case 0: startSequence(Level4CsOn(), "Level4CsOn"); break;
    case 4: startSequence(Level5CsOn(), "Level5CsOn"); break;
    case 5: startSequence(Level6CsOn(), "Level6CsOn"); break;
    case 6: startSequence(Level7CsOn(), "Level7CsOn"); break;
    case 7: startSequence(Level8CsOn(), "Level8CsOn"); break;
    case 8: startSequence(Level9CsOn(), "Level9CsOn"); break;
    case 9: startSequence(Level10CsOn(), "Level10CsOn"); break;
    // A level without a script of its own starts nothing here.
    default: break;
  }
}

void GameplayScript_Handler::hideButtons() {
  for (Object& button : gpButtons) button->setActive(false);
}

// A pointer the caller does not own, meaningful only after spawnLevel has found the model.
LevelModel_Handler* GameplayScript_Handler::returnLevelModelHandler() const { return currentLevelModel.get(); }

void GameplayScript_Handler::playButtonSound() {
  if (SoundManager::_SoundManager) SoundManager::_SoundManager->playButtonClickSound();
}

// Marking the model as skipped alone would suppress the post-intro step for good, so the button
// hands over at once, and only the first time.
void GameplayScript_Handler::skipButtonPressed() {
  playButtonSound();
  LevelModel_Handler& model = *currentLevelModel;
  // The intro may have ended by itself just before the press, in which case the hand-over has
  // already happened.
  if (model.handedOver()) return;
  model.skipCutSceneHandler();
}

// Reaches the timer through the level's model, so a level must have been spawned and its
// timerScript set.
void GameplayScript_Handler::displayTimerScript() { currentLevelModel->timerScript->gameObject().setActive(true); }

// Moves the meter back and forth between 0 and 3 at one unit per second of frame time. counterUp
// means that the value is falling: it is set on reaching 3 and cleared on reaching 0. With the
// default start of 5 and counterUp true, the first sweep runs from 5 down to 0, and later ones
// stay within 0 to 3.
void GameplayScript_Handler::JawelinThrow() {
  float target = counterUp ? 0.0f : 3.0f;
  float step = time().delta();
  // The clamp lands on the end exactly, so the test below sees it: rising from 2.8 with a step of
  // 0.5 gives 3, not 3.3, and the next such step falls to 2.5.
  currentValue = currentValue > target ? std::max(target, currentValue - step) : std::min(target, currentValue + step);
  if (currentValue <= 0 || currentValue >= 3) counterUp = currentValue >= 3;
  thrwoSlider->setValue(currentValue);
}

// Binds members to names given as strings, so renaming a member in C++ does not change its
// registered name. The outcome flags levelWon_ and levelLost_ are left out, as is the static gsh.
void GameplayScript_Handler::describe(platform::TypeBuilder<GameplayScript_Handler>& t) {
  using G = GameplayScript_Handler;
  t.field("objDialoug", &G::objDialoug).field("objText", &G::objText).field("gpButtons", &G::gpButtons);
  t.field("loadingScreen", &G::loadingScreen)
      .field("loadingScreenDisplayTime", &G::loadingScreenDisplayTime)
      .field("LoadingImage", &G::LoadingImage)
      .field("Isloading", &G::Isloading)
      .field("loading_Text", &G::loading_Text);
  t.field("pauseScreen", &G::pauseScreen).field("failedScreen", &G::failedScreen).field("completeScreen", &G::completeScreen);
  t.field("Levels", &G::Levels)
      .field("displayAdOnce", &G::displayAdOnce)
      .field("primaryObjectives", &G::primaryObjectives)
      .field("levelCompleteTest", &G::levelCompleteTest)
      .field("levelFailedTest", &G::levelFailedTest)
      .field("selectedLevel", &G::selectedLevel)
      .field("unlockedLevel", &G::unlockedLevel)
      .field("currentPlayer", &G::currentPlayer);
  t.field("skipCutScene", &G::skipCutScene)
      .field("control", &G::control)
      .field("dilog", &G::dilog)
      .field("hideObject", &G::hideObject)
      .field("totalCoinsEarned", &G::totalCoinsEarned)
      .field("timerText", &G::timerText)
      .field("spawnedLevel", &G::spawnedLevel)
      .field("currentLevelModel", &G::currentLevelModel)
      .field("totalCoins", &G::totalCoins)
      .field("rewardedAd", &G::rewardedAd)
      .field("spinnerImage", &G::spinnerImage)
      .field("timeToBeAlotedAfterRewardedVideo", &G::timeToBeAlotedAfterRewardedVideo);
  t.field("aiPowerUI1", &G::aiPowerUI1).field("aiPowerUI2", &G::aiPowerUI2).field("aiPowerUI3", &G::aiPowerUI3);
  t.field("cutScenes", &G::cutScenes)
      .field("playerCamera", &G::playerCamera)
      .field("cycleControl", &G::cycleControl)
      .field("fightControl", &G::fightControl);
  t.field("greenPanel", &G::greenPanel).field("redPanel", &G::redPanel);
  t.field("jevlinButton", &G::jevlinButton).field("jevPalyer", &G::jevPalyer);
  t.field("startCam", &G::startCam)
      .field("splashCam", &G::splashCam)
      .field("cutSceneCam", &G::cutSceneCam)
      .field("viewCam", &G::viewCam)
      .field("finalCam", &G::finalCam);
  t.field("dummyJav", &G::dummyJav)
      .field("lastJav1", &G::lastJav1)
      .field("lastJav2", &G::lastJav2)
      .field("lastJav3", &G::lastJav3)
      .field("handJav", &G::handJav);
  t.field("excellent", &G::excellent).field("good", &G::good).field("missed", &G::missed).field("startPos", &G::startPos);
  t.field("crowdGroan", &G::crowdGroan);
  t.field("raceAiPlayer1", &G::raceAiPlayer1)
      .field("raceAiPlayer2", &G::raceAiPlayer2)
      .field("raceMainPlayer", &G::raceMainPlayer)
      .field("racedummyPlayer", &G::racedummyPlayer);
  t.field("swimAiPlayer1", &G::swimAiPlayer1)
      .field("swimAiPlayer2", &G::swimAiPlayer2)
      .field("swimAiPlayer3", &G::swimAiPlayer3)
      .field("swimMainPlayer", &G::swimMainPlayer)
      .field("swimDummyPlayer", &G::swimDummyPlayer)
      .field("finalPoint", &G::finalPoint);
  t.field("fight6AiPlayer", &G::fight6AiPlayer)
      .field("fight6MainPlayer", &G::fight6MainPlayer)
      .field("dummy6AiPlayer", &G::dummy6AiPlayer)
      .field("dummy6MainPlayer", &G::dummy6MainPlayer);
  t.field("cRaceAiPlayer1", &G::cRaceAiPlayer1).field("cRaceAiPlayer2", &G::cRaceAiPlayer2);
  t.field("swim2AiPlayer1", &G::swim2AiPlayer1)
      .field("swim2AiPlayer2", &G::swim2AiPlayer2)
      .field("swim2AiPlayer3", &G::swim2AiPlayer3)
      .field("swim2MainPlayer", &G::swim2MainPlayer)
      .field("swim2DummyPlayer", &G::swim2DummyPlayer)
      .field("finalPoint2", &G::finalPoint2);
  t.field("fightAiPlayer", &G::fightAiPlayer)
      .field("fightMainPlayer", &G::fightMainPlayer)
      .field("dummyAiPlayer", &G::dummyAiPlayer)
      .field("dummyMainPlayer", &G::dummyMainPlayer);
  t.field("race2AiPlayer1", &G::race2AiPlayer1)
      .field("race2AiPlayer2", &G::race2AiPlayer2)
      .field("race2MainPlayer", &G::race2MainPlayer)
      .field("race2dummyPlayer", &G::race2dummyPlayer);
  t.field("completead", &G::completead)
      .field("counterUp", &G::counterUp)
      .field("currentValue", &G::currentValue)
      .field("thrwoSlider", &G::thrwoSlider)
      .field("stopJavelin", &G::stopJavelin)
      .field("throwCount", &G::throwCount);
  // The callable names are plain methods; the sequences, such as loadingScreenHandler and
  // LoadScene, are not registered.
  t.method("spawnLevel", &G::spawnLevel)
      .method("ObjectiveDialoug", &G::ObjectiveDialoug)
      .method("showButtons", &G::showButtons)
      .method("hideButtons", &G::hideButtons)
      .method("playButtonSound", &G::playButtonSound)
      .method("skipButtonPressed", &G::skipButtonPressed)
      .method("displayTimerScript", &G::displayTimerScript)
      .method("JawelinThrow", &G::JawelinThrow)
      .method("JavelinStick", &G::JavelinStick)
      .method("levelFail_CompleteStatusEvent", &G::levelFail_CompleteStatusEvent)
      .method("levelCompleteDialoug", &G::levelCompleteDialoug)
      .method("levelFailedDialoug", &G::levelFailedDialoug)
      .method("pauseGameDialoug", &G::pauseGameDialoug)
      .method("resumeGameplay", &G::resumeGameplay)
      .method("restartGame", &G::restartGame)
      .method("home", &G::home)
      .method("next", &G::next)
      .method("skip", &G::skip)
      .method("OpenMoreapps", &G::OpenMoreapps)
      .method("rateUsApp", &G::rateUsApp)
      .method("showRewaredads", &G::showRewaredads)
      .method("HandleRewardBasedVideoRewarded", &G::HandleRewardBasedVideoRewarded)
      .method("HandleonRewardedVideoViewedSuccessfull", &G::HandleonRewardedVideoViewedSuccessfull);
}
