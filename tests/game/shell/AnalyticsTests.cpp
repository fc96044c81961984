/*
 * Checks the event names that the analytics code sends and how it behaves when the service fails.
 * The fixture starts scene 2 with level 3 selected, so names that carry the level end in 3. Calls
 * go through the registered facade or the static formatters to the headless service, whose
 * recorded list gives the exact names in order, while the run's trace holds the debug lines.
 */
#include <gtest/gtest.h>

#include "game/shell/AdsManager_Pim.h"
#include "game/shell/CustomAnalytics.h"
#include "game/shell/analytics.h"
#include "platform/services/HeadlessAnalytics.h"
#include "platform/store/PrefsStore.h"
#include "support/GameRun.h"

using testing_support::GameRun;

namespace {

class Analytics : public ::testing::Test {
protected:
  // Valid only while the fixture's run is alive, since loading the scene is what registers the
  // instance.
  analytics& facade() { return *analytics::instance; }
  std::vector<std::string> sent() { return run.world().get<platform::HeadlessAnalytics>().recorded(); }
  GameRun run{2, {app::parsePreset("SelectedLevel=int:3")}};
};

TEST_F(Analytics, EventNamesFollowTheirFormatters) {
  facade().lvl_win();
  facade().Playbtn_Mainmenu();
  facade().Loading();
  facade().TimesUpLvlFail();
  facade().lvl_Backbtn();
  EXPECT_EQ(sent(), (std::vector<std::string>{"level_completed_Success_3", "level_started_Play _", "Loading",
                                               "level_failed_TimesUp!!_3", "level_started_levelBackBtn_levelSelection"}));
  // A recorded event is also written to the trace, once.
  EXPECT_EQ(run.count("analytics level_completed_Success_3"), 1);
}

TEST_F(Analytics, SpacesBecomeUnderscoresOnlyInTheFailedCompletedAndDesignFormatters) {
  CustomAnalytics::logLevelFailed(run.world(), "Game Over", "5");
  CustomAnalytics::logLevelStarted(run.world(), "Game Over", "5");
  CustomAnalytics::logDesignEvent(run.world(), "Big Win");
  EXPECT_EQ(sent(), (std::vector<std::string>{"level_failed_Game_Over_5", "level_started_Game Over_5", "Big_Win"}));
  // The debug texts differ from the recorded names: the first has two spaces, and the second has
  // no underscore after "started".
  EXPECT_EQ(run.count("log level  Game Over"), 1);
  EXPECT_EQ(run.count("log Analytics: level_startedGame Over_5"), 1);
  EXPECT_EQ(run.count("log Analytics: logLevelStarted:Game Over:5"), 1);
}

TEST_F(Analytics, TheLevelIsReadAtTheMomentOfTheCall) {
  // Changes the level after the facade has started. An ending of 7 instead of the preset 3 shows
  // that no earlier value is kept.
  run.world().get<platform::PrefsStore>().setInt("SelectedLevel", 7);
  facade().lvl_fail();
  EXPECT_EQ(sent().back(), "level_failed_Fail_7");
}

TEST_F(Analytics, AFailingServiceIsLoggedAndTheGameGoesOn) {
  run.world().get<platform::HeadlessAnalytics>().failWith("service down");
  facade().lvl_win();
  EXPECT_EQ(run.count("log Analytics: Error in Analytics: service down"), 1);
  EXPECT_EQ(run.count("log Analytics: level_completed_Success_3"), 1) << "the debug line still follows";
  // Passing nullopt makes the service work again. The event lost meanwhile is not sent later, so
  // "Loading" stands alone.
  run.world().get<platform::HeadlessAnalytics>().failWith(std::nullopt);
  facade().Loading();
  EXPECT_EQ(sent(), (std::vector<std::string>{"Loading"}));
}

TEST_F(Analytics, EventsAreKeptInTheProfileAcrossRuns) {
  facade().Loading();
  // A second service opened on the same profile folder has only the stored data to read from.
  platform::HeadlessAnalytics again(run.profile.path(), run.world().trace());
  EXPECT_EQ(again.recorded(), (std::vector<std::string>{"Loading"}));
}

TEST_F(Analytics, InterstitialRequestsShowNothing) {
  AdsManager_Pim::instance->CallInterstitialAd(Adspref::Selection, false);
  EXPECT_EQ(run.count("ad interstitial Selection false"), 1);
  EXPECT_EQ(run.world().faultCount(), 0);
}

}  // namespace
