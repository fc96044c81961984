/*
 * Plays the headless game from a chosen scene and judges the ad code by the lines in the run's
 * trace, by the stored preferences and by the state of the ad networks. A test builds its own
 * GameRun, which loads the scene and registers the manager, then steps it by frames or to a time
 * and calls the manager through its static instance. Scene 0 is used where the splash and its
 * timing matter, and scene 2 where a manager is simply needed. The banner tests bring the primary
 * network up or create views by hand, so they need not wait for the splash.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/shell/AdsInitilizer.h"
#include "game/shell/AdsManager_Pim.h"
#include "game/shell/NativeBanner.h"
#include "platform/device/Settings.h"
#include "platform/services/AdNetworks.h"
#include "platform/services/HeadlessAnalytics.h"
#include "platform/store/PrefsStore.h"
#include "support/GameRun.h"

using testing_support::GameRun;
using Events = std::vector<std::string>;

namespace {

// Dereferences the registered instance unchecked, so a GameRun whose scene registers a manager
// must already exist. That is the case before the first frame, which the id tests rely on.
AdsManager_Pim& manager() { return *AdsManager_Pim::instance; }
const std::string& setting(GameRun& run, const char* key) { return run.world().get<platform::Settings>().get(key); }
platform::AdNetwork& primary(GameRun& run) { return run.world().get<platform::AdNetworks>().primary(); }

// One starting profile and the popup calls it should give. The presets are written before the run
// starts, so they stand for what an earlier run left behind.
struct RateCase {
  const char* name;
  std::vector<app::Preset> presets;
  std::vector<int> popupCalls;  // the calls, counted from 1, that show the popup
  int storedAfter;              // "RateUs" after seven calls
};

class RateCycle : public testing::TestWithParam<RateCase> {};

TEST_P(RateCycle, ShowsThePopupOnTheFirstCallAndThenEveryThird) {
  GameRun run(2, GetParam().presets);
  run.frames(1);
  std::vector<int> shown;
  // Seven calls cover the first popup and two more periods of three. A fresh profile shows on 1, 4
  // and 7. With 1 already stored, call 1 stays silent and the popups still fall on 4 and 7.
  for (int call = 1; call <= 7; ++call) {
    // Comparing the count before and after the call ties a popup to the call that made it. A total
    // at the end could not tell 1, 4, 7 from 1, 2, 3.
    int before = run.count("ad rate popup");
    manager().RateUs();
    if (run.count("ad rate popup") > before) shown.push_back(call);
    if (call == 4) {
      EXPECT_EQ(run.world().get<platform::PrefsStore>().getInt("RateUs", 0), 1) << "after four calls";
    }
  }
  EXPECT_EQ(shown, GetParam().popupCalls);
  EXPECT_EQ(run.world().get<platform::PrefsStore>().getInt("RateUs", 0), GetParam().storedAfter);
}

INSTANTIATE_TEST_SUITE_P(Ads, RateCycle,
                         testing::Values(RateCase{"FreshInstall", {}, {1, 4, 7}, 1},
                                         RateCase{"ShownInAnEarlierRun", {app::parsePreset("RateUs=int:1")}, {4, 7}, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

// Starts at the splash so that its manager is the registered one, then loads the gameplay scene,
// which has a manager of its own on the "Services" object.
TEST(AdsManager, TheSplashManagerRunsTheWholeRunAndLaterScenesAddNone) {
  GameRun run(0);
  run.until(14.1);
  ASSERT_EQ(run.world().activeSceneIndex(), 1);
  // Loading the scene twice would reveal a manager added to the kept objects with each load, which
  // a single load might not.
  run.world().loadScene(2);
  run.frames(1);
  run.world().loadScene(2);
  run.frames(1);
  // Kept roots survive scene loads, so a second manager among them would repeat the start-up lines
  // checked below.
  int kept = 0;
  for (auto& root : run.world().keptRoots()) kept += static_cast<int>(root->getComponents<AdsManager_Pim>().size());
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(manager().gameObject().name(), "AdsInitializer");
  EXPECT_EQ(run.count("sleeptimeout -1"), 1);
  EXPECT_EQ(run.count("log Analytics: the service is ready (status: Available)"), 1);
  // The first call goes through the run's manager and the other three through the scene's. The
  // popup shows on calls 1 and 4, which gives 2 only if both managers share one cycle, and the
  // fourth call leaves rate_count at 1.
  manager().RateUs();
  run.object("Services").getComponent<AdsManager_Pim>()->RateUs();
  run.object("Services").getComponent<AdsManager_Pim>()->RateUs();
  run.object("Services").getComponent<AdsManager_Pim>()->RateUs();
  EXPECT_EQ(run.count("ad rate popup"), 2) << "a scene's own manager counts on the run's cycle";
  EXPECT_EQ(manager().rate_count, 1);
}

TEST(AdsManager, AnUnusableAnalyticsServiceIsReportedAtStart) {
  GameRun run(2);
  // The failure is set before the first frame, because the status is reported during that frame
  // and a later failure would not be seen in it.
  run.world().get<platform::HeadlessAnalytics>().failWith("offline");
  run.frames(1);
  EXPECT_EQ(run.count("error Analytics: the service cannot be used (status: Unavailable)"), 1);
}

// A device script and the frame in which the networks must be initialised. Frames run at 60 per
// second, so second 15 is frame 900.
struct StartCase {
  const char* name;
  const char* input;
  long initFrame;
};

class NetworkStart : public testing::TestWithParam<StartCase> {};

// The splash asks at 14 s; the first look is 1 s later, the next ones every 31 s.
TEST_P(NetworkStart, WaitsForANetworkLookingEvery31Seconds) {
  GameRun run(0, {}, GetParam().input);
  // The extra 0.1 s is six frames, enough to include the "initialised" line that comes one frame
  // after the request.
  run.until(static_cast<double>(GetParam().initFrame) / 60 + 0.1);
  EXPECT_EQ(run.frameOf("ad init primary"), GetParam().initFrame);
  EXPECT_EQ(run.count("ad init primary"), 1);
  EXPECT_EQ(run.count("ad init secondary"), 1);
  EXPECT_EQ(run.frameOf("ad initialised primary"), GetParam().initFrame + 1);
}

// With a network from the start, the first look at 14 + 1 = 15 s succeeds. When it returns at 40
// s, the look at 15 s has failed and the next is at 15 + 31 = 46 s, which is frame 2760.
INSTANTIATE_TEST_SUITE_P(Ads, NetworkStart,
                         testing::Values(StartCase{"NetworkFromTheStart", "", 15 * 60},
                                         StartCase{"NetworkBackAt40s",
                                                   R"({"at":0,"device":{"network":false}})"
                                                   "\n"
                                                   R"({"at":40,"device":{"network":true}})",
                                                   46 * 60}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(AdsManager, TestModeUsesTheTestIdsAndNoKeyEverReachesTheTrace) {
  GameRun run(0);
  // The switch to test ids comes before any frame runs, so the networks started at 15 s already
  // load with them.
  manager().TestAds();
  EXPECT_EQ(manager().primaryBigBanner, setting(run, "adPrimaryTestBannerId"));
  EXPECT_EQ(manager().primaryFailoverBanner, setting(run, "adPrimaryTestBannerId"));
  EXPECT_EQ(manager().primaryRewardedInterstial, setting(run, "adPrimaryTestInterstitialId"));
  EXPECT_EQ(manager().secondarySdkKey, setting(run, "adSecondaryTestSdkKey"));
  EXPECT_EQ(manager().MRecAdUnitId, setting(run, "adSecondaryTestMRecId"));
  EXPECT_EQ(manager().RewardedInterstitialAdUnitId, "#");
  // Sixteen seconds lies past the start at 15 s, so both rewarded loads have been traced by then.
  run.until(16);
  EXPECT_EQ(run.count("ad rewarded load primary " + setting(run, "adPrimaryTestRewardedId")), 1);
  EXPECT_EQ(run.count("ad rewarded load secondary " + setting(run, "adSecondaryTestRewardedId")), 1);
  // Both the live and the test key are searched for in each line, whichever of them the mode in
  // use passes on.
  for (const char* key : {"adSecondarySdkKey", "adSecondaryTestSdkKey"})
    for (const auto& line : run.lines()) EXPECT_THAT(line, testing::Not(testing::HasSubstr(setting(run, key)))) << key;
}

TEST(AdsManager, TheSceneIdsWinOverTheSettings) {
  GameRun run(2);
  EXPECT_EQ(manager().primaryRewarded, setting(run, "adPrimaryRewardedId"));
  EXPECT_EQ(manager().secondarySdkKey, setting(run, "adSecondarySdkKey"));
  auto& object = run.world().createObject("OwnIds");
  // The object is put to sleep before the component is added, so the id can be set before the
  // manager wakes. Waking then fills primaryBanner, which was left unset, but keeps the id that
  // was set.
  object.setActive(false);
  auto& own = object.addComponent<AdsManager_Pim>();
  own.primaryRewarded = "scene-rewarded";
  object.setActive(true);
  EXPECT_EQ(own.primaryRewarded, "scene-rewarded");
  EXPECT_EQ(own.primaryBanner, setting(run, "adPrimaryBannerId"));
}

TEST(AdsManager, HidingTheBannerHidesOrDestroysItAsConfigured) {
  GameRun run(2);
  run.frames(1);
  // With no view created, both calls must pass without leaving a banner line in the trace.
  manager().HideBanner();
  manager().DestoryBanner();
  EXPECT_EQ(run.count("ad banner"), 0) << "there is no banner view";
  const std::string unit = manager().primaryBanner;
  primary(run).createBanner(unit, platform::BannerSize::Banner, manager().adsPosition);
  // Under the initial showBanner setting the view is hidden but still exists, so it could be shown
  // again.
  manager().HideBanner();
  EXPECT_TRUE(primary(run).hasBanner(unit));
  EXPECT_EQ(run.count("ad banner hide " + unit), 1);
  // Under hideBanner the same call destroys the view, so it has to be created again before
  // DestoryBanner can be tried. The two destroy lines counted at the end come from these two
  // calls.
  manager().showBanner = ShowBannerEnum::hideBanner;
  manager().HideBanner();
  EXPECT_FALSE(primary(run).hasBanner(unit));
  primary(run).createBanner(unit, platform::BannerSize::Banner, manager().adsPosition);
  manager().DestoryBanner();
  EXPECT_FALSE(primary(run).hasBanner(unit));
  EXPECT_EQ(run.count("ad banner destroy " + unit), 2);
}

TEST(NativeBanner, ShowsTheLargeBannerOnceTheNetworkIsUpAndDestroysItWhenHidden) {
  GameRun run(2);
  run.frames(1);
  auto& object = run.world().createObject("BigBanner");
  object.addComponent<NativeBanner>().adPosition = platform::AdPosition::Top;
  // The component waits while the network is down. Five frames give it the chance to create a
  // banner too early.
  run.frames(5);
  EXPECT_EQ(run.count("ad banner"), 0) << "the network is not up";
  // Brings the primary network up directly. The waiting component notices within the next two
  // frames, then creates and shows the banner.
  primary(run).initialise(manager().primaryUnits());
  run.frames(2);
  const std::string unit = manager().primaryBigBanner;
  EXPECT_EQ(run.count("ad banner create " + unit + " MediumRectangle"), 1);
  EXPECT_EQ(run.count("ad banner show " + unit), 1);
  object.setActive(false);
  EXPECT_FALSE(primary(run).hasBanner(unit));
  object.getComponent<NativeBanner>()->OnActive = NativeBanner::BigBanner::Hide;
  // Hiding the object destroyed the earlier view, so a new one is made by hand and its unit put in
  // the static BigBannerView. Without them there would be nothing for OnActive Hide to destroy.
  primary(run).createBanner(unit, platform::BannerSize::MediumRectangle, platform::AdPosition::Top);
  NativeBanner::BigBannerView = unit;
  object.setActive(true);
  EXPECT_FALSE(primary(run).hasBanner(unit)) << "OnActive Hide destroys it";
}

TEST(NativeBanner, AnObjectHiddenWhileWaitingShowsNoBanner) {
  GameRun run(2);
  run.frames(1);
  auto& object = run.world().createObject("BigBanner");
  auto& banner = object.addComponent<NativeBanner>();
  // With Show set for deactivation, a banner could come from the hiding itself as well as from the
  // wait.
  banner.OnDeactive = NativeBanner::BigBanner::Show;
  run.frames(1);
  // The object is hidden before the network comes up, so the wait must not finish for it during
  // the three frames that follow.
  object.setActive(false);
  primary(run).initialise(manager().primaryUnits());
  run.frames(3);
  EXPECT_EQ(run.count("ad banner"), 0);
}

TEST(AdsManager, RawEventsGoUnchangedAndAFailingServiceIsLogged) {
  GameRun run(2);
  run.frames(1);
  manager().LevelStart("Park Run", "3");
  manager().LevelComplete("Park Run", 12.5f, "3");
  manager().LevelFail("Park Run", "Time Up", "3");
  manager().SendAnalytics("any event");
  manager().SendAnalytics("click", "menu", "x");
  auto& service = run.world().get<platform::HeadlessAnalytics>();
  // Five calls leave four events, as the three-part "click" call records nothing. The 12.5 passed
  // to LevelComplete does not appear in its event either.
  EXPECT_EQ(service.recorded(),
            (Events{"Park Run:3:Started", "Park Run:3:Completed", "Park Run:3:Failed:Time Up", "any event"}));
  service.failWith("down");
  manager().SendAnalytics("lost");
  EXPECT_EQ(run.count("log Analytics: Error in Analytics: down"), 1);
  // The service's error is caught and logged, so it does not count as a fault of the world.
  EXPECT_EQ(run.world().faultCount(), 0);
}

}  // namespace
