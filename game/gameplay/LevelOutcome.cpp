// The gameplay controller's level outcome: the complete and failed screens with unlock and reward,
// pause and resume, and the moves to another level or the menu.
#include <fmt/format.h>

#include "game/gameplay/GameplayScript_Handler.h"
#include "game/gameplay/LevelModel_Handler.h"
#include "game/shell/AdsManager_Pim.h"
#include "game/shell/SavedProgress.h"
#include "game/shell/SceneLoading.h"
#include "game/shell/StoreScriptHandler.h"
#include "game/shell/analytics.h"
#include "game/sounds/CrowdGroan.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Settings.h"

namespace {
// Used by both the failed and the pause screens. Time is slowed, not stopped: 10 seconds pass as
// 0.1 in the game. resumeGameplay, restartGame, home and next set the scale back to 1.
constexpr float kPausedTimeScale = 0.01f;
constexpr int kCounterStep = 25;
constexpr int kRewardedCoins = 200;
}  // namespace

// Entry point for both outcomes; TimerScript, for one, reports false when its spinner is full. The
// countdown is stopped at once, while the screen is left to a sequence because it opens a second
// later.
void GameplayScript_Handler::levelFail_CompleteStatusEvent(bool temp) {
  world().trace().emit("call", fmt::format("levelFail_CompleteStatusEvent {}", temp));
  // The crowd shows the first outcome reported: a later report (a crash just past the finish gate)
  // turns no cheer into a groan.
  if (!levelWon_ && !levelLost_) {
    // Both flags are false until the first report; from then on exactly one of them is true.
    levelWon_ = temp;
    levelLost_ = !temp;
    if (levelLost_ && crowdGroan) crowdGroan->levelLost();
  }
  stopLevelTimer();
  startSequence(levelFail_CompleteStatus(temp), "levelFail_CompleteStatus");
}

// The level keeps running behind the outcome screen; its countdown must not run out there and
// report a failure over a level already won.
void GameplayScript_Handler::stopLevelTimer() {
  // Either reference may be empty, and then there is nothing to stop.
  if (currentLevelModel && currentLevelModel->timerScript) currentLevelModel->timerScript->gameObject().setActive(false);
}

platform::Sequence GameplayScript_Handler::levelFail_CompleteStatus(bool temp) {
  hideButtons();
  // The buttons are already hidden during this second, and the failed screen slows time only after
  // it.
  co_await platform::wait(1);
  if (temp)
    levelCompleteDialoug();
  else
    levelFailedDialoug();
}

// Opens one more level only when the level played is the highest one open, so replaying an earlier
// level changes nothing. With 3 unlocked and 3 selected it stores 4; with 2 selected it returns
// false. The stored number never passes lastLevel() here.
bool GameplayScript_Handler::unlockNextLevel() {
  SavedProgress& progress = SavedProgress::of(*this);
  int unlocked = progress.totalLevelsUnlocked();
  if (progress.selectedLevel() != unlocked || unlocked >= lastLevel()) return false;
  progress.setTotalLevelsUnlocked(unlocked + 1);
  unlockedLevel = unlocked + 1;
  return true;
}

// Moves the stored selection on by one, or picks a random level once the last is reached. True
// means the pick was random; the callers use that for their log text.
bool GameplayScript_Handler::storeNextLevel() {
  SavedProgress& progress = SavedProgress::of(*this);
  int level = progress.selectedLevel();
  if (level < lastLevel()) {
    progress.setSelectedLevel(level + 1);
    return false;
  }
  progress.setSelectedLevel(world().random().range(0, lastLevel()));
  return true;
}

// The scene name stays the same from level to level, so next and skip store the new selected level
// before they call this.
void GameplayScript_Handler::reloadThisScene() { world().loadScene(world().activeSceneName()); }

// The unlock has to run while the stored selection is still the level just won; next() moves that
// selection on later.
void GameplayScript_Handler::levelCompleteDialoug() {
  unlockNextLevel();
  if (StoreScriptHandler* wallet = StoreScriptHandler::storeScript.get()) {
    int reward = wallet->getRewardOfLevel(selectedLevel);
    wallet->setTotalEarnedCoins(StoreScriptHandler::sumOfCoins(wallet->getTotalEarnedCoins(), reward));
    // Despite its name, this holds the reward of this level and not the wallet's balance. It is
    // the end value of the count-up, so it is set before that sequence starts. The wallet has been
    // credited in full by then, and the count-up changes only the label.
    totalCoins = wallet->getRewardOfLevel(selectedLevel);
    startSequence(delayedTotalCoinAdder(), "delayedTotalCoinAdder");
  }
  if (!completead) return;
  completeScreen->setActive(true);
  AdsManager_Pim::instance->CallInterstitialAd(Adspref::GameEnd, false);
  completead = false;
  analytics::instance->lvl_win();
  log().info("complete ad only runs once ");
}

void GameplayScript_Handler::levelFailedDialoug() {
  failedScreen->setActive(true);
  time().setTimeScale(kPausedTimeScale);
  analytics::instance->lvl_fail();
  AdsManager_Pim::instance->CallInterstitialAd(Adspref::GameEnd, false);
}

void GameplayScript_Handler::pauseGameDialoug() {
  playButtonSound();
  dilog->setActive(false);
  int level = SavedProgress::of(*this).selectedLevel();
  // Levels 1, 5 and 8 each have a panel of their own that must go while the pause screen is up.
  if (level == 1) aiPowerUI1->setActive(false);
  if (level == 5) aiPowerUI2->setActive(false);
  if (level == 8) aiPowerUI3->setActive(false);
  pauseScreen->setActive(true);
  time().setTimeScale(kPausedTimeScale);
  analytics::instance->Pauselvlbtn();
  AdsManager_Pim::instance->CallInterstitialAd(Adspref::GameEnd, false);
}

void GameplayScript_Handler::resumeGameplay() {
  dilog->setActive(true);
  playButtonSound();
  aiPowerUI1->setActive(true);
  aiPowerUI2->setActive(true);
  aiPowerUI3->setActive(true);
  pauseScreen->setActive(false);
  analytics::instance->Pause_Resumebtn();
  // Without this the game would go on at the hundredth of its speed set by the pause.
  time().setTimeScale(1);
}

void GameplayScript_Handler::restartGame() {
  playButtonSound();
  loadingScreen->setActive(true);
  analytics::instance->Pasue_Restart();
  time().setTimeScale(1);
  startSequence(LoadScene(), "LoadScene");
}

void GameplayScript_Handler::home() {
  playButtonSound();
  loadingScreen->setActive(true);
  analytics::instance->Complete_Mainmenu();
  time().setTimeScale(1);
  world().loadSceneAsync(1);
}

void GameplayScript_Handler::next() {
  playButtonSound();
  time().setTimeScale(1);
  // The log argument does the real work: storeNextLevel() stores the level to play, so the call
  // must stay and must come before the reload.
  log().info(storeNextLevel() ? "normal nexting after 10 level" : "normal nexting");
  reloadThisScene();
  analytics::instance->Complete_Nextbtn();
}

void GameplayScript_Handler::skip() {
  SavedProgress& progress = SavedProgress::of(*this);
  // The skip works only while the stored flag is 0; a completed skip sets it to 1 below.
  if (progress.skiped() != 0) return;
  playButtonSound();
  // Must come before storeNextLevel(), because the unlock compares the stored selection with the
  // highest open level. With both at 3, this order gives 4 and 4; the other way round the
  // selection would already be 4, the comparison would fail and level 4 would stay locked.
  if (unlockNextLevel()) log().info("skip on first if");
  bool random = storeNextLevel();
  reloadThisScene();
  log().info(random ? "skip on 3nd if" : "skip on 2nd if");
  progress.setSkiped(1);
}

void GameplayScript_Handler::OpenMoreapps() {
  world().get<platform::Device>().openLink(world().get<platform::Settings>().get("moreAppsLink"));
}

void GameplayScript_Handler::rateUsApp() {
  world().get<platform::Device>().openLink(world().get<platform::Settings>().get("rateLink"));
}

platform::Sequence GameplayScript_Handler::LoadScene() {
  analytics::instance->Loading();
  loadingScreen->setActive(true);
  auto load = world().loadSceneAsync(world().activeSceneName());
  // Polls the load once a frame; without the wait for the next frame the loop would never give
  // control back and the progress could not be drawn.
  while (!load->done) {
    showLoadProgress(*load, *loading_Text, LoadingImage.get());
    co_await platform::nextFrame();
  }
}

// Counts the label up in steps of 25. A reward of 110 shows 0, 25, 50, 75, 100, and the line after
// the loop adds the exact 110, which the steps alone would miss. A reward of 0 skips the loop.
platform::Sequence GameplayScript_Handler::delayedTotalCoinAdder() {
  for (int count = 0; count < totalCoins; count += kCounterStep) {
    co_await platform::wait(0.01);
    totalCoinsEarned->setText(std::to_string(count));
  }
  totalCoinsEarned->setText(std::to_string(totalCoins));
}

void GameplayScript_Handler::showRewaredads() { StoreScriptHandler::storeScript->setTotalEarnedCoins(kRewardedCoins); }

// Needs a current level that has a timer.
void GameplayScript_Handler::grantExtraTime() {
  TimerScript& timer = *currentLevelModel->timerScript;
  timer.time += timeToBeAlotedAfterRewardedVideo;
  // Cleared before the countdown is started again, since StartCoundownTimer returns at once while
  // stopTimer is set.
  timer.stopTimer = false;
  timer.stopSpinner = false;
  startSequence(timer.StartCoundownTimer(), "StartCoundownTimer");
  rewardedAd->setActive(false);
  // Emptied so that the next out-of-time offer gets its full length and does not go on from where
  // this one ended.
  spinnerImage->setFillAmount(0);
}

void GameplayScript_Handler::HandleRewardBasedVideoRewarded() { grantExtraTime(); }
void GameplayScript_Handler::HandleonRewardedVideoViewedSuccessfull() { grantExtraTime(); }
