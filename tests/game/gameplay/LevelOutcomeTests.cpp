/*
 * Reports wins and losses to the controller and calls its pause, next, skip and reward methods,
 * then checks what ends up in the stored preferences, on the screens and in the trace. The
 * fixture's start builds a run from a stored level, unlock and balance and lets half a second pass
 * before the test acts. Screens open about a second after a report, so the tests run on before
 * checking them, while values stored by next and skip are read straight after the call.
 */
#include <gtest/gtest.h>

#include "game/gameplay/GameplayScript_Handler.h"
#include "game/gameplay/LevelModel_Handler.h"
#include "game/shell/StoreScriptHandler.h"
#include "platform/store/PrefsStore.h"
#include "support/GameRun.h"

using testing_support::GameRun;

namespace {

// The gameplay scene at a stored level with a stored unlock, and optionally a wallet.
class Outcome : public ::testing::Test {
protected:
  void start(int level, int unlocked, bool wallet = true, int balance = 0) {
    run = std::make_unique<GameRun>(2, std::vector<app::Preset>{
                                           app::parsePreset("SelectedLevel=int:" + std::to_string(level)),
                                           app::parsePreset("TotalLevelsUnlocked=int:" + std::to_string(unlocked)),
                                           app::parsePreset("TotalCoinsEarned=int:" + std::to_string(balance))});
    if (wallet) {
      auto& w = run->world().createObject("Wallet").addComponent<StoreScriptHandler>();
      // One reward per level, counted from level 0; level 4 has 100, which takes a balance of 40
      // to 140.
      w.rewardPerLevels = {100, 110, 120, 130, 100, 150, 160, 170, 180, 190};
    }
    run->until(0.5);
  }
  GameplayScript_Handler& g() { return *run->object("GameController").getComponent<GameplayScript_Handler>(); }
  platform::PrefsStore& store() { return run->world().get<platform::PrefsStore>(); }
  std::vector<std::string> eventsFrom(std::size_t first) {
    auto all = run->events();
    // The clamp keeps a start past the end from forming an invalid iterator; it gives an empty
    // list instead.
    return {all.begin() + static_cast<long>(std::min(first, all.size())), all.end()};
  }

  std::unique_ptr<GameRun> run;
};

TEST_F(Outcome, CompletionUnlocksBeforePayingAndCountsTheRewardUp) {
  start(4, 4, true, 40);
  std::size_t mark = run->events().size();
  g().levelFail_CompleteStatusEvent(true);
  // The screen opens 1 s after the report at 0.5 s; the 0.2 s more lets the coin counter finish
  // its steps of 25.
  run->until(0.5 + 1.2);
  auto events = eventsFrom(mark);
  auto at = [&](const std::string& e) { return std::find(events.begin(), events.end(), e) - events.begin(); };
  EXPECT_LT(at("prefs set TotalLevelsUnlocked int 5"), at("prefs set TotalCoinsEarned int 140"));
  EXPECT_LT(at("prefs set TotalCoinsEarned int 140"), at("active Canvas/CompleteScreen true"));
  std::vector<std::string> counter;
  for (auto& e : events)
    if (e.rfind("text Canvas/CompleteScreen/TotalCoins ", 0) == 0) counter.push_back(e.substr(e.rfind(' ') + 1));
  EXPECT_EQ(counter, (std::vector<std::string>{"0", "25", "50", "75", "100"}));
  EXPECT_EQ(run->world().time().timeScale(), 1.0f) << "the complete screen does not stop time";
  EXPECT_EQ(run->count("analytics level_completed_Success_4"), 1);

  // Level 4 is now below the stored unlock of 5, so this report pays 100 more but unlocks nothing.
  g().levelFail_CompleteStatusEvent(true);
  run->until(3);
  EXPECT_EQ(store().getInt("TotalCoinsEarned"), 240) << "a second report pays again";
  EXPECT_EQ(store().getInt("TotalLevelsUnlocked"), 5);
  EXPECT_EQ(run->count("active Canvas/CompleteScreen true"), 1) << "but opens the screen once";
  EXPECT_EQ(run->count("analytics level_completed"), 1);
  EXPECT_EQ(run->count("call levelFail_CompleteStatusEvent true"), 2);
}

struct UnlockCase {
  int level, unlocked, expected;
};

class Unlocks : public Outcome, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(Unlocks, OnlyTheHighestUnlockedLevelUnlocksTheNext) {
  start(GetParam().level, GetParam().unlocked, false);
  g().levelFail_CompleteStatusEvent(true);
  run->until(2);
  EXPECT_EQ(store().getInt("TotalLevelsUnlocked"), GetParam().expected);
  EXPECT_TRUE(run->object("Canvas/CompleteScreen").activeSelf()) << "with no wallet the screen still opens";
}

// The first case plays the highest unlocked level and moves the unlock to 5; the second replays an
// older level; the third is the last of the ten, with nothing after it to unlock.
INSTANTIATE_TEST_SUITE_P(Cases, Unlocks, ::testing::Values(UnlockCase{4, 4, 5}, UnlockCase{2, 5, 5}, UnlockCase{9, 9, 9}));

TEST_F(Outcome, FailureSlowsTheWorldAndRepeatsWithoutAGuard) {
  start(6, 6);
  g().levelFail_CompleteStatusEvent(false);
  run->until(1.6);
  EXPECT_TRUE(run->object("Canvas/FailedScreen").activeSelf());
  EXPECT_EQ(run->world().time().timeScale(), 0.01f);
  EXPECT_EQ(run->count("analytics level_failed_Fail_6"), 1);
  // Left at 0.01 speed, the second report's wait of 1 s would take 100 s, which is why the world
  // is resumed below.
  g().levelFail_CompleteStatusEvent(false);
  run->until(1.6 + 0.02);
  g().resumeGameplay();  // at normal speed the second report's wait of 1 s ends in a second
  run->until(3);
  EXPECT_EQ(run->count("analytics level_failed_Fail_6"), 2);
  EXPECT_EQ(run->count("ad interstitial GameEnd false"), 2);
}

TEST_F(Outcome, PauseHidesTheFightDisplayOfItsLevelAndResumeShowsAll) {
  start(5, 5);
  g().pauseGameDialoug();
  EXPECT_FALSE(run->object("Canvas/AiPower2").activeSelf());
  EXPECT_TRUE(run->object("Canvas/PauseScreen").activeSelf());
  EXPECT_EQ(run->world().time().timeScale(), 0.01f);
  EXPECT_TRUE(run->count("analytics level_started_GP_Pause_Home_5") == 1);
  // The pause on level 5 hid AiPower2, while the resume leaves all three displays and Dilog on.
  g().resumeGameplay();
  for (const char* p : {"Canvas/AiPower1", "Canvas/AiPower2", "Canvas/AiPower3", "Canvas/Dilog"})
    EXPECT_TRUE(run->object(p).activeSelf()) << p;
  EXPECT_FALSE(run->object("Canvas/PauseScreen").activeSelf());
  EXPECT_EQ(run->world().time().timeScale(), 1.0f);
}

TEST_F(Outcome, NextAfterTheLastLevelNeverPicksIt) {
  std::set<int> picked;
  for (int seed = 1; seed <= 12; ++seed) {
    run = std::make_unique<GameRun>(2, std::vector<app::Preset>{app::parsePreset("SelectedLevel=int:9")});
    // Seeding before the first frame makes each pass repeatable; the twelve seeds must give more
    // than three different levels from 0 to 8.
    run->world().random().seed(static_cast<std::uint32_t>(seed));
    run->frames(2);
    g().next();
    int stored = store().getInt("SelectedLevel");
    EXPECT_GE(stored, 0);
    EXPECT_LT(stored, 9);
    picked.insert(stored);
    run->frames(1);
    // One start is the run's own, the other the reload, which needs the frame above to happen.
    EXPECT_EQ(run->count("scene start 2 Gameplay"), 2) << "the scene reloads by its name";
    EXPECT_EQ(run->count("log normal nexting after 10 level"), 1);
  }
  EXPECT_GT(picked.size(), 3u);
}

TEST_F(Outcome, NextReportsTheNewLevel) {
  start(3, 3);
  g().next();
  EXPECT_EQ(store().getInt("SelectedLevel"), 4);
  EXPECT_EQ(run->count("analytics level_started_CompleteNextBtn_4"), 1);
  EXPECT_EQ(store().getInt("TotalLevelsUnlocked"), 3) << "next unlocks nothing";
}

TEST_F(Outcome, SkipUnlocksAndMovesOnOnceWithoutPaying) {
  start(3, 3, true, 70);
  g().skip();
  // No frame has passed, so the new scene has not yet reset Skiped to 0 and the first press's
  // value of 1 still stands.
  g().skip();
  EXPECT_EQ(store().getInt("TotalLevelsUnlocked"), 4);
  EXPECT_EQ(store().getInt("SelectedLevel"), 4);
  EXPECT_EQ(store().getInt("Skiped"), 1);
  EXPECT_EQ(store().getInt("TotalCoinsEarned"), 70);
  EXPECT_EQ(run->count("log skip on first if"), 1);
  EXPECT_EQ(run->count("log skip on 2nd if"), 1) << "the second press did nothing";
  EXPECT_EQ(run->count("scene load Gameplay sync"), 1);
  run->frames(2);
  EXPECT_EQ(store().getInt("Skiped"), 0) << "the new scene makes skip available again";
}

TEST_F(Outcome, TheStoreLinksAreRecordedNotOpened) {
  start(1, 1);
  g().rateUsApp();
  g().OpenMoreapps();
  EXPECT_EQ(run->count("link "), 2);
}

TEST_F(Outcome, TheRewardedCoinsButtonSetsTheBalanceToTwoHundred) {
  start(1, 1, true, 1000);
  g().showRewaredads();
  // The balance is set, not raised: 1000 becomes 200, not 1200.
  EXPECT_EQ(store().getInt("TotalCoinsEarned"), 200);
}

}  // namespace
