/*
 * Follows rewarded videos and rewarded interstitials from the button to the reward. A caller
 * checks the network, the video path also pings, and an ad network then plays the ad and the
 * result returns through the caller's success and failure events. The input script sets the ping,
 * the loaded videos and the outcome in advance. Since results arrive over several frames, tests
 * step the run before reading the events, except where the failure must be immediate. The last
 * test checks the script's own "ads" action.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/InputScript.h"
#include "game/gameplay/GameplayScript_Handler.h"
#include "game/gameplay/LevelModel_Handler.h"
#include "game/gameplay/TimerScript.h"
#include "game/shell/RewardVideoAdCaller.h"
#include "game/shell/RewardedInterstitialAdCaller.h"
#include "platform/services/AdNetworks.h"
#include "platform/ui/Ui.h"
#include "support/GameRun.h"

using testing_support::GameRun;
using Events = std::vector<std::string>;

namespace {

// A rewarded-video button made in code, whose events note what they heard.
template <class Caller>
Caller& button(GameRun& run, Events& heard, platform::EventList Caller::*success, platform::EventList Caller::*failure) {
  // The events are passed as member pointers because the two callers name theirs differently. Both
  // listeners append to one list, so it also shows the order in which they fired.
  auto& object = run.world().createObject("VideoButton");
  auto& caller = object.addComponent<Caller>();
  (caller.*success).addListener(caller, [&heard] { heard.push_back("success"); });
  (caller.*failure).addListener(caller, [&heard] { heard.push_back("failure"); });
  return caller;
}

// One set of conditions with the events the button should hear, in order. An empty list means that
// it hears nothing at all.
struct VideoCase {
  const char* name;
  const char* facts;  // the input script's lines before the tap
  Events heard;
  const char* shown;  // the network that showed a video, or none
};

class RewardedVideo : public testing::TestWithParam<VideoCase> {};

TEST_P(RewardedVideo, ReachesItsButtonAsTheConnectionAndTheLoadedVideosAllow) {
  const VideoCase& c = GetParam();
  GameRun run(2, {}, c.facts);
  // The script lines at time 0 take effect in this frame, before the button asks for a video.
  run.frames(1);
  Events heard;
  auto& caller = button<RewardVideoAdCaller>(run, heard, &RewardVideoAdCaller::OnWatchVideoSuccess,
                                             &RewardVideoAdCaller::OnWatchVideoFailed);
  // An index other than 0, so that the check below can show the log line for index 0 stays out of
  // this path.
  caller.RewardInteger = 1;
  caller.CallRewardedVideo();
  // One second is enough for the ping to answer and for a video to be watched and closed.
  run.until(1);
  EXPECT_EQ(heard, c.heard);
  EXPECT_EQ(run.count("ad rewarded show"), c.shown ? 1 : 0);
  if (c.shown) {
    EXPECT_EQ(run.count(std::string("ad rewarded show ") + c.shown), 1);
  }
  EXPECT_EQ(run.count("log Set rewarded here for index 0"), 0);
  EXPECT_EQ(run.world().faultCount(), 0);
}

// A ping of 120 ms counts as poor. The primary video is still shown then, but a loaded secondary
// one is not, and the button fails. A watched primary video gives success and then failure, a
// secondary one success alone, and a good ping with no video loaded gives neither.
INSTANTIATE_TEST_SUITE_P(
    Ads, RewardedVideo,
    testing::Values(
        VideoCase{"GoodPingPrimaryWatched", "", {"success", "failure"}, "primary"},
        VideoCase{"GoodPingOnlySecondary", R"({"at":0,"ads":{"primaryVideoLoaded":false}})", {"success"}, "secondary"},
        VideoCase{"GoodPingNoVideo", R"({"at":0,"ads":{"primaryVideoLoaded":false,"secondaryVideoLoaded":false}})", {},
                  nullptr},
        VideoCase{"PoorPingOnlySecondary",
                  R"({"at":0,"ads":{"primaryVideoLoaded":false}})"
                  "\n"
                  R"({"at":0,"device":{"pingMs":120}})",
                  {"failure"}, nullptr},
        VideoCase{"PoorPingPrimary", R"({"at":0,"device":{"pingMs":120}})", {"success", "failure"}, "primary"},
        VideoCase{"PrimaryClosedEarly", R"({"at":0,"ads":{"outcome":"closed"}})", {"failure"}, "primary"},
        VideoCase{"PrimaryFailed", R"({"at":0,"ads":{"outcome":"failed"}})", {"failure"}, "primary"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RewardedVideo, WithoutANetworkTheButtonFailsAtOnceWithoutAPing) {
  GameRun run(2, {}, R"({"at":0,"device":{"network":false}})");
  run.frames(1);
  Events heard;
  auto& caller = button<RewardVideoAdCaller>(run, heard, &RewardVideoAdCaller::OnWatchVideoSuccess,
                                             &RewardVideoAdCaller::OnWatchVideoFailed);
  caller.CallRewardedVideo();
  // Checked before another frame runs, so the failure must come from within the call itself.
  EXPECT_EQ(heard, (Events{"failure"}));
  EXPECT_EQ(run.count("log No, Network Available"), 1);
  run.until(1);
  EXPECT_EQ(run.count("ping"), 0);
  EXPECT_EQ(run.count("ad rewarded"), 0);
}

TEST(RewardedVideo, TheOutOfTimeOfferGrantsTimeForAWatchedVideo) {
  GameRun run(2, {app::parsePreset("SelectedLevel=int:1")});
  run.frames(1);
  auto& g = *run.object("GameController").getComponent<GameplayScript_Handler>();
  // The offer cannot be brought about until the loading screen has gone, so the run goes half a
  // second past it.
  run.until(g.loadingScreenDisplayTime + 0.5);
  // One second is left on the clock, so the offer appears after a short wait instead of a whole
  // level.
  g.currentLevelModel->timerScript->time = 1;
  g.displayTimerScript();
  while (!g.rewardedAd->activeSelf()) run.frames(1);
  ASSERT_TRUE(run.game->world().findPath("Canvas/RewardedAd/RewardedVideoButton"));
  EXPECT_FALSE(run.world().findPath("Canvas/RewardedAd/WatchVideoButton"));
  // The tap goes through the UI rather than straight to the caller, so the button must really be
  // clickable. A refusal gives its reason in the assertion.
  auto tapped = run.world().get<platform::Ui>().tap(run.object("Canvas/RewardedAd/RewardedVideoButton"));
  ASSERT_TRUE(tapped.clicked) << tapped.refusal;
  EXPECT_TRUE(g.rewardedAd->activeSelf()) << "nothing is granted before the video is watched";
  // Half a second, in which the ping answers, the video is watched and the reward is granted.
  run.frames(30);
  EXPECT_FALSE(g.rewardedAd->activeSelf());
  // At most 1 s was left before, so more than 29 s can only come from the grant. The loose bound
  // allows for a clock that runs on afterwards.
  EXPECT_GT(g.currentLevelModel->timerScript->time, 29.0f);
  EXPECT_EQ(run.count("ad rewarded closed"), 1) << "the close follows the reward";
  EXPECT_EQ(run.world().faultCount(), 0);
}

TEST(RewardedInterstitial, NeedsANetworkAndRewardsThroughItsOwnEvents) {
  GameRun run(2, {}, R"({"at":0,"device":{"network":false}})" "\n" R"({"at":1,"device":{"network":true}})" "\n");
  run.frames(1);
  Events heard;
  auto& caller = button<RewardedInterstitialAdCaller>(run, heard, &RewardedInterstitialAdCaller::OnWatchInterSuccess,
                                                      &RewardedInterstitialAdCaller::OnWatchInterFailed);
  caller.CallRewardedInterstitial();
  // The first request is made while the network is off and fails within the call.
  EXPECT_EQ(heard, (Events{"failure"}));
  EXPECT_EQ(run.count("log No, Network Available"), 1);
  run.until(1.5);
  // Scene 2 is entered without the splash, so the primary network is started by hand, and only
  // after the device is online again.
  run.world().get<platform::AdNetworks>().primary().initialise({"app", "r", "ri"});
  run.frames(1);
  caller.CallRewardedInterstitial();
  run.frames(2);
  // The list still holds the earlier failure, so the second request has added exactly one success.
  EXPECT_EQ(heard, (Events{"failure", "success"}));
  EXPECT_EQ(run.count("log Set rewarded here for index 0"), 1);
}

TEST(AdsAction, IsCheckedBeforeTheRunAndAppliedAtItsTime) {
  try {
    app::parseInputScript("{\"at\":1,\"tap\":\"Canvas\"}\n{\"at\":2,\"ads\":{\"outcome\":\"skipped\"}}\n", "in.jsonl");
    FAIL() << "accepted";
  } catch (const app::InputScriptError& e) {
    EXPECT_THAT(e.what(), testing::AllOf(testing::HasSubstr("in.jsonl: line 2"), testing::HasSubstr("\"outcome\"")));
  }
  // The ads part is valid here, so it is the extra key "x" that must be refused.
  EXPECT_THROW(app::parseInputScript(R"({"at":1,"ads":{"outcome":"closed"},"x":1})", "in"), app::InputScriptError);
  GameRun run(2, {}, R"({"at":0.5,"ads":{"primaryVideoLoaded":false}})");
  auto& primary = run.world().get<platform::AdNetworks>().primary();
  // Looks just before and at 0.5 s, so an action applied early or late would be caught.
  run.until(0.49);
  EXPECT_TRUE(primary.rewardedVideoLoaded());
  run.until(0.5);
  EXPECT_FALSE(primary.rewardedVideoLoaded());
  EXPECT_EQ(run.count(R"(input ads {"primaryVideoLoaded":false})"), 1);
}

}  // namespace
