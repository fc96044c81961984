/*
 * Covers the small stand-alone components of the shell: the privacy panel, the back key, the log
 * switch, the frame-rate text, the rate button and the list of other apps. Most tests add the
 * component to an object in scene 2, wire its fields, and activate it or step the run. They then
 * check which objects are active, what was stored and what reached the trace.
 */
#include <gtest/gtest.h>

#include "game/shell/BundleIdList.h"
#include "game/shell/DisableLogs.h"
#include "game/shell/GoAwayAtEscapeKey.h"
#include "game/shell/PolicyManager.h"
#include "game/shell/fpsDisplay.h"
#include "game/shell/rateushandling.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/device/Settings.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Ui.h"
#include "support/GameRun.h"

using testing_support::GameRun;

namespace {

// An object made inactive, so that `T` wakes only once its fields are set and the object is shown.
template <class T>
T& addAsleep(GameRun& run, const std::string& name) {
  auto& object = run.world().createObject(name);
  // The order matters: adding the component to an active object would wake it at once with its
  // default fields. The caller sets the fields and then activates the object.
  object.setActive(false);
  return object.addComponent<T>();
}

// A stored 0 is tried as well as a missing value, since both must count as not accepted.
struct PolicyCase {
  const char* name;
  const char* platform;
  int stored;  // -1: absent
  bool panelShown;
  int acceptEvents;
  bool objectActive;
};

class Policy : public testing::TestWithParam<PolicyCase> {};

TEST_P(Policy, ShowsThePanelUntilAcceptedAndReportsAnEarlierAcceptanceEveryStart) {
  const PolicyCase& c = GetParam();
  std::vector<app::Preset> presets;
  if (c.stored >= 0) presets.push_back(app::parsePreset("PrivacyPolicy=int:" + std::to_string(c.stored)));
  GameRun run(2, presets);
  // The platform is set before the policy object wakes, because that is when it decides whether to
  // stay active.
  run.world().get<platform::HeadlessDevice>().applyFacts({{"platform", c.platform}});
  auto& policy = addAsleep<PolicyManager>(run, "Policy");
  auto& panel = run.world().createObject("PolicyPanel");
  // The panel starts in the opposite state to the expected one, so the check passes only if the
  // component has switched it.
  panel.setActive(!c.panelShown);
  policy.PolicyPanel = &panel;
  int accepted = 0;
  // An earlier acceptance is reported while the object wakes, so a listener added after activation
  // would miss it.
  policy.OnAcceptPolicy.addListener(policy, [&accepted] { ++accepted; });
  policy.gameObject().setActive(true);
  EXPECT_EQ(policy.gameObject().activeSelf(), c.objectActive);
  // On IPhonePlayer the object switches itself off as it wakes, and the panel's state is then not
  // checked.
  if (c.objectActive) {
    EXPECT_EQ(panel.activeSelf(), c.panelShown);
  }
  EXPECT_EQ(accepted, c.acceptEvents);
}

INSTANTIATE_TEST_SUITE_P(App, Policy,
                         testing::Values(PolicyCase{"FirstRun", "Android", -1, true, 0, true},
                                         PolicyCase{"NotYetAccepted", "Android", 0, true, 0, true},
                                         PolicyCase{"AcceptedBefore", "Android", 1, false, 1, true},
                                         PolicyCase{"OnIos", "IPhonePlayer", 0, false, 0, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Policy, AcceptingStoresItAndTheLinkIsThePrivacyPageSetting) {
  GameRun run(2);
  auto& policy = addAsleep<PolicyManager>(run, "Policy");
  policy.PolicyPanel = &run.world().createObject("PolicyPanel");
  int accepted = 0;
  policy.OnAcceptPolicy.addListener(policy, [&accepted] { ++accepted; });
  policy.gameObject().setActive(true);
  policy.AcceptOurPrivacyPolicy();
  // A fresh profile reports nothing on waking, so the single event comes from the accept call.
  EXPECT_EQ(accepted, 1);
  EXPECT_FALSE(policy.PolicyPanel->activeSelf());
  EXPECT_EQ(run.world().get<platform::PrefsStore>().getInt("PrivacyPolicy", 0), 1);
  policy.VisitWebsite();
  EXPECT_EQ(run.count("link " + run.world().get<platform::Settings>().get("privacyPolicyLink")), 1);
}

TEST(GoAwayAtEscapeKey, ClosesItsPanelWhenTheBackKeyIsReleased) {
  // Press and release lie half a second apart. The panel is still open at 0.9 s with the key held,
  // so it is the release that closes it.
  GameRun run(2, {}, R"({"at":0.5,"key":"Escape","action":"press"})" "\n" R"({"at":1,"key":"Escape","action":"release"})" "\n");
  auto& panel = run.world().createObject("Shop");
  panel.addComponent<GoAwayAtEscapeKey>();
  run.until(0.9);
  EXPECT_TRUE(panel.activeSelf());
  run.until(1);
  EXPECT_FALSE(panel.activeSelf());
}

TEST(DisableLogs, SwitchesTheDebugLogOffWhenItsSceneStarts) {
  GameRun run(2);
  run.frames(1);
  addAsleep<DisableLogs>(run, "Logs").ShowLogs = false;
  run.object("Logs").setActive(true);
  // The switch takes effect when the component starts, which needs a frame after activation. Lines
  // are counted only from then on.
  run.frames(1);
  const int before = static_cast<int>(run.lines().size());
  run.world().log().info("hidden");
  run.world().log().error("hidden too");
  EXPECT_EQ(static_cast<int>(run.lines().size()), before);
}

TEST(FpsDisplay, TextGivesMillisecondsAndFramesPerSecond) {
  // One sixtieth of a second is 16.67 ms, rounded to 16.7, and 0.05 s gives 1 / 0.05 = 20 fps. A
  // frame time of 0 must give 0 fps rather than divide by zero.
  EXPECT_EQ(fpsDisplay::text(1.0f / 60), "16.7 ms (60 fps)");
  EXPECT_EQ(fpsDisplay::text(0.05f), "50.0 ms (20 fps)");
  EXPECT_EQ(fpsDisplay::text(0), "0.0 ms (0 fps)");
}

TEST(FpsDisplay, AWhiteStripAcrossTheTopTracedWhenItChanges) {
  GameRun run(2);
  run.object("FpsOverlay").setActive(true);
  // With game time stopped, a reading taken from scaled time would show 0 ms.
  run.world().time().setTimeScale(0);
  run.frames(300);
  const auto& labels = run.world().get<platform::Ui>().labels();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, "16.7 ms (60 fps)") << "real frame time, though game time stands still";
  // The strip is as wide as the 1280 x 720 screen, and 706 + 14 = 720 puts its far side exactly on
  // the edge.
  EXPECT_EQ(labels[0].rect, (platform::Rect{0, 706, 1280, 14}));
  EXPECT_EQ(labels[0].style.fontSize, 72);
  EXPECT_EQ(labels[0].style.color, platform::kWhite);
  EXPECT_EQ(labels[0].style.alignment, platform::TextAlignment::UpperLeft);
  // Over 300 frames the reading first moves and then settles. Tracing changes alone gives more
  // than one line but far fewer than one a frame, and the settled text appears once.
  const int traced = run.count("text fpsDisplay ");
  EXPECT_GT(traced, 1);
  EXPECT_LT(traced, 300);
  EXPECT_EQ(run.count("text fpsDisplay 16.7 ms (60 fps)"), 1);
}

TEST(RateUsHandling, ShowsTheRateButtonWheneverItsObjectIsShown) {
  GameRun run(2);
  auto& handling = addAsleep<rateushandling>(run, "RatePanel");
  auto& rateButton = run.world().createObject("RateButton");
  rateButton.setActive(false);
  handling.rateusbtn = &rateButton;
  handling.gameObject().setActive(true);
  EXPECT_TRUE(rateButton.activeSelf());
  // The button is hidden by hand and the object switched off and on, to show that the work is done
  // on each activation and not only on the first.
  rateButton.setActive(false);
  handling.gameObject().setActive(false);
  handling.gameObject().setActive(true);
  EXPECT_TRUE(rateButton.activeSelf());
}

TEST(BundleIdList, TheMoreAppsPageFillsItWhenItWakes) {
  GameRun run(2);
  // The new object is active, so the list wakes inside addComponent and is already registered and
  // filled when the call returns.
  auto& list = run.world().createObject("MoreApps").addComponent<BundleIdList>();
  const std::string link = run.world().get<platform::Settings>().get("moreAppsLink");
  EXPECT_EQ(BundleIdList::instance.get(), &list);
  EXPECT_EQ(list.urls, std::vector<std::string>{link});
  EXPECT_EQ(list.onlyOnDisplay, std::vector<std::string>{link});
  EXPECT_EQ(run.count("ad more apps 1"), 1);
}

}  // namespace
