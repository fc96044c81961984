/*
 * Checks the level countdown: its text, its colour, the offer of more time when it runs out, and
 * the ways it can end. The Timer fixture starts a level and sets the clock to 60 s; the tests then
 * shorten the clock, start it with displayTimerScript and step frames until a condition holds. The
 * closing LevelModel test checks that skipping the intro brings up the start scene and the timer
 * once.
 */
#include <gtest/gtest.h>

#include "game/gameplay/GameplayScript_Handler.h"
#include "game/gameplay/LevelModel_Handler.h"
#include "game/gameplay/TimerScript.h"
#include "platform/ui/Ui.h"
#include "support/GameRun.h"

using testing_support::GameRun;

namespace {

TEST(TimerLabel, WholeMinutesAndRoundedSeconds) {
  EXPECT_EQ(TimerScript::label(65.2f), "Time Left: 01:05");
  // Minutes and seconds are worked out separately, so 59.6 s rounds to 60 seconds with no carry
  // into the minutes.
  EXPECT_EQ(TimerScript::label(59.6f), "Time Left: 00:60");
  EXPECT_EQ(TimerScript::label(59.4f), "Time Left: 00:59");
  EXPECT_EQ(TimerScript::label(600.0f), "Time Left: 10:00");
}

class Timer : public ::testing::Test {
protected:
  // A frame is run first, before model() follows the controller's currentLevelModel pointer.
  void SetUp() override {
    run.frames(1);
    model().timeAloted = 60;
    model().timerScript->time = 60;
  }
  GameplayScript_Handler& g() { return *run.object("GameController").getComponent<GameplayScript_Handler>(); }
  LevelModel_Handler& model() { return *g().currentLevelModel; }
  TimerScript& timer() { return *model().timerScript; }
  std::string label() { return g().timerText->text(); }

  GameRun run{2, {app::parsePreset("SelectedLevel=int:1")}};
};

TEST_F(Timer, CountsDownInTheSharedLabelAndTurnsRedBelowTen) {
  g().displayTimerScript();
  run.frames(2);
  EXPECT_EQ(label(), "Time Left: 00:60");
  while (timer().time >= 59.5f) run.frames(1);
  // The label is written a frame after the time has passed the mark, and the colour below trails
  // in the same way.
  run.frames(1);
  EXPECT_EQ(label(), "Time Left: 00:59");
  while (timer().time >= 10.0f) run.frames(1);
  EXPECT_NE(g().timerText->color, platform::kRed);
  run.frames(1);
  EXPECT_EQ(g().timerText->color, platform::kRed);
}

TEST_F(Timer, OutOfTimeOpensTheOfferAndAFullSpinnerFailsTheLevel) {
  timer().time = 2;
  g().displayTimerScript();
  while (!g().rewardedAd->activeSelf()) run.frames(1);
  // The offer opens at the first frame with half a second or less on the clock; the lower bound
  // shows that it came without delay.
  EXPECT_LE(timer().time, 0.5f);
  EXPECT_GT(timer().time, 0.45f);
  run.frames(1);  // the cycle already under way writes once more
  std::string shown = label();
  int frames = 0;
  while (timer().gameObject().activeSelf()) {
    run.frames(1);
    ++frames;
  }
  // 247 steps of 0.004 make 0.988 and the 248th makes 0.992, the first value above 0.99.
  EXPECT_NEAR(frames, 247, 2) << "0.004 a rendered frame up to just above 0.99";
  EXPECT_EQ(label(), shown) << "the text keeps its last value";
  EXPECT_EQ(run.count("call levelFail_CompleteStatusEvent false"), 1);
}

TEST_F(Timer, ARewardedVideoAddsTimeAndClosesTheOffer) {
  timer().time = 1;
  g().displayTimerScript();
  while (!g().rewardedAd->activeSelf()) run.frames(1);
  // Lets the spinner fill for a while, so that the reset to zero checked below is a real change.
  run.frames(30);
  g().HandleonRewardedVideoViewedSuccessfull();
  EXPECT_FALSE(g().rewardedAd->activeSelf());
  EXPECT_EQ(g().spinnerImage->fillAmount(), 0.0f);
  // About 0.5 s was left when the offer opened, and the reward adds 30 s to it.
  EXPECT_NEAR(timer().time, 30.5f, 0.05f);
  run.frames(3);
  EXPECT_LT(timer().time, 30.5f) << "the countdown runs again";
  EXPECT_EQ(label().substr(0, 14), "Time Left: 00:");
  EXPECT_EQ(run.count("call levelFail_CompleteStatusEvent"), 0);
}

TEST_F(Timer, AnOutcomeEndsTheCountdownSoNoFailureFollowsAWin) {
  run.until(g().loadingScreenDisplayTime + model().cutSceneDuration + 1);  // the level has started
  timer().time = 3;
  g().displayTimerScript();
  run.frames(2);
  g().levelFail_CompleteStatusEvent(true);
  // Long enough for the 3 s left on the clock to run out, had the win not stopped it.
  run.frames(600);
  EXPECT_FALSE(timer().gameObject().activeSelf());
  EXPECT_FALSE(g().rewardedAd->activeSelf()) << "no out-of-time offer behind the complete screen";
  EXPECT_TRUE(g().completeScreen->activeSelf());
  EXPECT_EQ(run.count("call levelFail_CompleteStatusEvent false"), 0);
}

TEST_F(Timer, TheOffersVideoButtonGrantsTheTimeThroughTheAdService) {
  run.until(g().loadingScreenDisplayTime + 0.1);  // the cover is down
  timer().time = 1;
  g().displayTimerScript();
  while (!g().rewardedAd->activeSelf()) run.frames(1);
  // Goes through the button and the ad service, where the test before calls the reward handler
  // directly.
  platform::TapResult tap = run.world().get<platform::Ui>().tap(run.object("Canvas/RewardedAd/RewardedVideoButton"));
  ASSERT_TRUE(tap.clicked) << tap.refusal;
  // The limit of 600 frames turns a video that does not finish into a failed check instead of an
  // endless loop.
  for (int i = 0; i < 600 && g().rewardedAd->activeSelf(); ++i) run.frames(1);
  EXPECT_FALSE(g().rewardedAd->activeSelf()) << "the watched video closes the offer";
  EXPECT_GT(timer().time, 25.0f) << "and grants the scene's 30 s";
  EXPECT_EQ(g().spinnerImage->fillAmount(), 0.0f);
  EXPECT_EQ(run.count("call levelFail_CompleteStatusEvent"), 0);
}

TEST(LevelModel, SkippingHandsOverAtOnceAndTheIntroEndDoesNothingMore) {
  GameRun run(2, {app::parsePreset("SelectedLevel=int:7")});
  run.frames(1);
  auto& g = *run.object("GameController").getComponent<GameplayScript_Handler>();
  // Half a second after the cover is down the intro is still playing, so there is something to
  // skip.
  run.until(g.loadingScreenDisplayTime + 0.5);
  g.currentLevelModel->skipCutSceneHandler();
  EXPECT_TRUE(run.object("CutScenes/Start8").activeSelf());
  EXPECT_TRUE(run.object("Levels/Level8/Timer").activeSelf()) << "its end event shows the timer";
  // Runs past the intro's normal end, which must not switch the start scene on a second time.
  run.until(g.loadingScreenDisplayTime + g.currentLevelModel->cutSceneDuration + 1);
  EXPECT_EQ(run.count("active CutScenes/Start8 true"), 1);
}

}  // namespace
