/*
 * Drives the main menu with scripted taps and direct calls, and checks what the player sees, what
 * is stored and in which order events are traced. Each test starts a run with menuRun, passing
 * stored preferences and timed taps where it needs them, then advances to a moment just after a
 * tap. Panels, labels and flags are read from the scene, while the order of events comes from
 * position on the trace. Stored values and the master volume outlast a scene load, but the menu's
 * own state starts afresh, and several tests rely on that difference.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/menu/MenuRun.h"
#include "platform/audio/Audio.h"
#include "platform/device/Settings.h"
#include "platform/store/PrefsStore.h"

using namespace menu_testing;

namespace {

// Read from the labels themselves and not from the store, because the two can differ until the
// menu starts again.
std::vector<std::string> coinLabels(GameRun& run) {
  std::vector<std::string> out;
  for (auto& label : menu(run).UserCoins) out.push_back(label->text());
  return out;
}

int storedCoins(GameRun& run) { return run.world().get<platform::PrefsStore>().getInt("TotalCoinsEarned"); }

// What the menu's three coin labels read when they all show `value`.
std::vector<std::string> everyLabel(const std::string& value) { return {value, value, value}; }

TEST(MenuStart, AFreshInstallShowsTheFirstRunGrantAndALaterStartGrantsNothing) {
  auto run = menuRun();
  run->frames(1);
  EXPECT_EQ(coinLabels(*run), everyLabel("500"));
  menu(*run).ShowRewardedVideo();
  EXPECT_EQ(storedCoins(*run), 200) << "the rewarded video replaces the balance";
  EXPECT_EQ(coinLabels(*run), everyLabel("500")) << "and leaves the labels as they were";
  // Loading the menu scene again stands for a later start: the labels pick up the stored 200, and
  // the single write of the first-run flag shows that the grant was not repeated.
  run->world().loadScene(1);
  run->frames(2);
  EXPECT_EQ(coinLabels(*run), everyLabel("200"));
  EXPECT_EQ(run->count("prefs set FirstTimeComing_1"), 1);
}

TEST(MenuStart, ComingBackFromGameplayClearsTheFlagAndShowsTheMainPanel) {
  auto run = menuRun({"ComingFromGP=int:1"});
  run->frames(1);
  EXPECT_EQ(run->world().get<platform::PrefsStore>().getInt("ComingFromGP"), 0);
  EXPECT_TRUE(shown(*run, "Canvas/Menu"));
  for (const char* panel : {"Canvas/PlayerSelection", "Canvas/LevelSelection", "Canvas/LoadingPanel"})
    EXPECT_FALSE(shown(*run, panel)) << panel;
}

TEST(LevelChoice, StoresTheLevelBeforeLoadingAndReportsTheLevelStoredBefore) {
  auto run = menuRun({"SelectedLevel=int:7"}, taps({{0.5, kPlay}, {1.0, kSelect}, {1.5, levelButton(4)}}));
  // Stops at the level tap itself, before the asynchronous load has brought in the gameplay scene.
  run->until(1.5);
  auto events = run->events();
  std::size_t reported = position(events, "analytics level_started_LevelSelection_7");
  std::size_t stored = position(events, "prefs set SelectedLevel int 4");
  std::size_t loading = position(events, "analytics Loading");
  std::size_t load = position(events, "scene load 2 async");
  // The search starts at the Loading event, so an interstitial requested earlier in the menu is
  // not mistaken for this one.
  std::size_t ad = position(events, "ad interstitial Selection false", loading);
  // An event that is not found gets the position events.size(). With the ad known to be found, the
  // chain of comparisons below also proves that the other four are there.
  ASSERT_LT(ad, events.size());
  EXPECT_LT(reported, stored);
  EXPECT_LT(stored, loading);
  EXPECT_LT(loading, load);
  EXPECT_LT(load, ad) << "the interstitial is asked for after the load has started";
  EXPECT_TRUE(shown(*run, "Canvas/LoadingPanel"));
  run->until(2);
  EXPECT_EQ(run->world().activeSceneIndex(), 2);
}

TEST(LevelChoice, TheLoadingLabelAndBarFollowTheProgressAndNeverReachAHundred) {
  auto run = menuRun({}, taps({{0.5, kPlay}, {1.0, kSelect}, {1.5, levelButton(0)}}));
  run->until(1.5);
  MainMenu_Manager& m = menu(*run);
  std::vector<std::pair<std::string, float>> shownWhileLoading;
  // The scene is checked before every read because m belongs to the menu scene, which the load
  // replaces.
  while (run->world().activeSceneIndex() == 1) {
    shownWhileLoading.emplace_back(m.loading_Text->text(), m.LoadingBar->fillAmount());
    run->frames(1);
  }
  // One entry for each frame of the load. The scene changes where the fifth would be, so 100% is
  // not shown.
  std::vector<std::pair<std::string, float>> expected{{"0%", 0.0f}, {"25%", 0.25f}, {"50%", 0.5f}, {"75%", 0.75f}};
  EXPECT_EQ(shownWhileLoading, expected);
  EXPECT_EQ(run->count("text Canvas/LoadingPanel/LoadingText 100%"), 0);
}

TEST(LevelChoice, ALevelUnderItsLockOnlyReportsTheTap) {
  auto run = menuRun({}, taps({{0.5, kPlay}, {1.0, kSelect}, {1.5, levelButton(2)}}));
  run->until(1.2);
  // Opening level selection removes the locks, so this one is put back after the tap at 1.0 and
  // before the level tap at 1.5.
  run->object(levelButton(2) + "/Lock").setActive(true);
  // Cuts off the events of the way here, so that the checks below see just what the tap on the
  // locked level causes.
  std::size_t before = run->events().size();
  run->until(2);
  auto events = run->events();
  std::vector<std::string> after(events.begin() + static_cast<long>(before), events.end());
  EXPECT_LT(position(after, "input tap " + levelButton(2)), position(after, "analytics level_started_LevelSelection_0"));
  // The report names level 0, the one stored, and not the tapped level 2. This line makes sure
  // that it was found at all.
  EXPECT_LT(position(after, "analytics level_started_LevelSelection_0"), after.size());
  for (const char* none : {"prefs set SelectedLevel", "scene load", "ad interstitial", "analytics Loading"})
    EXPECT_TRUE(std::none_of(after.begin(), after.end(), [&](auto& e) { return e.rfind(none, 0) == 0; })) << none;
  EXPECT_FALSE(shown(*run, "Canvas/LoadingPanel"));
}

TEST(LevelChoice, LevelSelectionOpensAllTenLevelsWhateverIsStored) {
  auto run = menuRun({"TotalLevelsUnlocked=int:0"}, taps({{0.5, kPlay}, {1.0, kSelect}}));
  run->until(1.1);
  for (int level = 0; level < 10; ++level) EXPECT_FALSE(shown(*run, levelButton(level) + "/Lock")) << level;
  // The value is the highest level index, so 9 stands for ten open levels.
  EXPECT_EQ(menu(*run).totalLevelsUnlocked, 9);
}

TEST(Panels, BackStepsOnePanelAtATimeAndOnlyTheWayToPlayersAsksForAnAd) {
  auto run = menuRun({}, taps({{0.5, kPlay}, {1.0, kSelect}, {1.5, "Canvas/LevelSelection/PlayersButton"}, {2.0, kSelect},
                               {2.5, "Canvas/LevelSelection/BackButton"}, {3.0, kPlay}, {3.5, "Canvas/PlayerSelection/BackButton"}}));
  MainMenu_Manager& m = menu(*run);
  // Returns the three panels from the main one inward, then the two flags. Time runs forward only,
  // so the calls have to be made in order of t.
  auto at = [&](double t) {
    run->until(t);
    return std::vector<bool>{shown(*run, "Canvas/Menu"), shown(*run, "Canvas/PlayerSelection"), shown(*run, "Canvas/LevelSelection"),
                             m.inSelectionScene, m.inLevelSelection};
  };
  using V = std::vector<bool>;
  EXPECT_EQ(at(0.6), (V{false, true, false, true, false})) << "play: player selection";
  EXPECT_EQ(at(1.1), (V{false, false, true, false, true})) << "select: level selection";
  // Counted just before the step, since earlier taps may have asked for ads as well.
  int ads = run->count("ad interstitial Selection false");
  EXPECT_EQ(at(1.6), (V{false, true, false, true, false})) << "back from level selection: player selection";
  EXPECT_EQ(run->count("ad interstitial Selection false"), ads + 1);
  // Replays the tap that leads back to level selection; the count is then taken again so that the
  // next step is measured alone.
  at(2.1);
  ads = run->count("ad interstitial Selection false");
  EXPECT_EQ(at(2.6), (V{true, false, false, false, false})) << "level selection's own back: main panel";
  EXPECT_EQ(run->count("ad interstitial Selection false"), ads);
  EXPECT_EQ(run->count("analytics level_started_levelBackBtn_levelSelection"), 1);
  EXPECT_EQ(at(3.6), (V{true, false, false, false, false})) << "back from player selection: main panel";
}

TEST(Coins, TheRewardedVideoAddsItsCoinsToEveryLabelAndStopsAtTheLargestBalance) {
  struct Case {
    int before, after;
  };
  // The video adds 250 coins. From INT_MAX - 100 the sum would not fit an int, so the balance has
  // to stop at INT_MAX.
  for (Case c : {Case{1000, 1250}, Case{INT_MAX - 100, INT_MAX}}) {
    auto run = menuRun(returning(c.before), taps({{0.5, "Canvas/Menu/ShopButton"}, {1.0, "Canvas/Shop/RewardedCoinsButton"}}));
    run->until(1.3);  // the ping check and the video take a few frames
    EXPECT_EQ(storedCoins(*run), c.after) << c.before;
    EXPECT_EQ(coinLabels(*run), everyLabel(std::to_string(c.after))) << c.before;
  }
}

TEST(Sound, TheToggleSilencesAcrossAVisitToGameplayAndStartsOnAgain) {
  auto run = menuRun({}, taps({{0.5, "Canvas/Menu/SettingsButton"}, {1.0, "Canvas/Settings/SoundButton"}}));
  auto& audio = run->world().get<platform::Audio>();
  run->until(1.1);
  EXPECT_EQ(audio.masterVolume(), 0.0f);
  EXPECT_EQ(menu(*run).soundButton->sprite, menu(*run).SoundOff);
  run->world().loadScene(2);
  run->frames(2);
  run->world().loadScene(1);
  run->frames(2);
  EXPECT_EQ(audio.masterVolume(), 0.0f) << "the master volume is global";
  MainMenu_Manager& m = menu(*run);
  EXPECT_TRUE(m.soundState) << "the toggle starts on again";
  // After the return the toggle says on while the volume is still 0. The first press therefore
  // turns the toggle off and changes nothing to hear; the second brings the sound back.
  m.SoundToggle();
  EXPECT_EQ(audio.masterVolume(), 0.0f);
  EXPECT_EQ(m.soundButton->sprite, m.SoundOff);
  m.SoundToggle();
  EXPECT_EQ(audio.masterVolume(), 1.0f);
  EXPECT_EQ(m.soundButton->sprite, m.soundOn);
}

TEST(Links, EachButtonOpensItsSettingThenReports) {
  struct Case {
    std::vector<std::pair<double, std::string>> taps;
    const char* setting;  // null: no link
    std::vector<std::string> after;
  };
  const std::vector<Case> cases{
      {{{0.5, "Canvas/Menu/RateButton"}}, "storeLink", {"analytics level_started_Rate _"}},
      {{{0.5, "Canvas/Menu/MoreButton"}}, "developerPageLink", {"analytics level_started_More _"}},
      {{{0.5, "Canvas/Menu/PrivacyButton"}}, "privacyPolicyLink", {}},
      {{{0.5, "Canvas/Menu/ExitButton"}, {1.0, "Canvas/ExitPanel/YesButton"}}, nullptr, {"analytics level_started_Exit_Yes_", "quit"}},
  };
  for (const Case& c : cases) {
    auto run = menuRun({}, taps(c.taps));
    run->until(1.1);
    std::vector<std::string> expected;
    // The expected address is read from the same setting the button uses, so the test holds no
    // copy of it.
    if (c.setting) expected.push_back("link " + run->world().get<platform::Settings>().get(c.setting));
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    auto events = run->events();
    // Collects from the last tap onward, which leaves out whatever an earlier tap, such as the one
    // that opens the exit panel, has reported.
    std::size_t from = position(events, "input tap " + c.taps.back().second);
    std::vector<std::string> seen;
    for (std::size_t i = from; i < events.size(); ++i)
      if (events[i].rfind("link ", 0) == 0 || events[i].rfind("analytics ", 0) == 0 || events[i] == "quit") seen.push_back(events[i]);
    // Comparing the whole list checks the order too: the link opens before its report, and the
    // exit is reported before the program quits.
    EXPECT_EQ(seen, expected) << c.taps.back().second;
  }
}

TEST(LoadingImage, ThePanelStaysForItsDelayWhileTheBarFillsEachFrame) {
  auto run = menuRun();
  run->frames(1);
  MainMenu_Manager& m = menu(*run);
  m.showLoadingImage();
  run->frames(10);
  EXPECT_NEAR(m.LoadingBar->fillAmount(), 10 * 0.006f, 1e-5);
  EXPECT_TRUE(m.isLoading);
  // With the first 10 this makes 180 frames. The bar gains 0.006 in each, which would come to
  // 1.08, so it has to stop at 1.
  run->frames(170);
  EXPECT_EQ(m.LoadingBar->fillAmount(), 1.0f);
  EXPECT_FALSE(m.isLoading);
  EXPECT_FALSE(shown(*run, "Canvas/LoadingPanel")) << "3 s after it showed";
  EXPECT_EQ(run->frameOf("active Canvas/LoadingPanel false") - run->frameOf("active Canvas/LoadingPanel true"), 180);
}

}  // namespace
