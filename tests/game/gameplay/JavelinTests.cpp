/*
 * Throws the javelin at chosen meter values and checks the rating, the sequence of cameras,
 * animations and panels, and the outcome report, mostly by their distance in frames from the
 * press. The fixture plays the level through its opening until the throw button shows; throwAt
 * then sets the meter, taps and returns the press frame, and after measures later events from it.
 * The meter value decides the rating, and the rating decides when the report comes. Two further
 * groups cover the opening itself and a press made before it ends.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "game/gameplay/GameplayScript_Handler.h"
#include "game/gameplay/TimerScript.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Ui.h"
#include "support/GameRun.h"

using testing_support::GameRun;
using testing_support::frames;
using testing_support::kFps;

namespace {

constexpr const char* kButton = "Canvas/JavelinButton";
// A frame after the throw button shows, at the end of the level's opening.
constexpr double kReady = 19.2;

// What one rating brings: the first three name objects that switch on 5 s before the report, at
// 19.2 s for a 24.2 s report and at 16.2 s for the missed throw's 21.2 s.
struct Rating {
  const char* landed;
  const char* banner;
  const char* overlay;
  bool complete;
  double report;  // seconds from the press to the outcome report
};
const Rating kExcellent{"Levels/Level3/LandedJavelinExcellent", "Canvas/JavelinExcellent", "Canvas/GreenPanel", true, 24.2};
const Rating kGood{"Levels/Level3/LandedJavelinGood", "Canvas/JavelinGood", "Canvas/GreenPanel", true, 24.2};
const Rating kMissed{"Levels/Level3/LandedJavelinMissed", "Canvas/JavelinMissed", "Canvas/RedPanel", false, 21.2};

// The javelin level, played until its throw button shows after the cover and the intro.
class Javelin : public ::testing::Test {
protected:
  Javelin() : run(2, {app::parsePreset("SelectedLevel=int:2")}) { run.until(kReady); }

  GameplayScript_Handler& g() { return *run.object("GameController").getComponent<GameplayScript_Handler>(); }
  platform::TapResult tapButton() { return run.world().get<platform::Ui>().tap(run.object(kButton)); }
  // Presses the throw button with the meter at `value`; the frame the press is traced at.
  long throwAt(float value) {
    // No frame passes between setting the meter and the tap, so the throw is rated at exactly this
    // value.
    g().currentValue = value;
    EXPECT_TRUE(tapButton().clicked);
    // The start of a level writes BtnPressed 0, so the first write of 1 is the press.
    return run.frameOf("prefs set BtnPressed int 1");
  }
  // The frame of the first `event` from frame `from` on, relative to it, or -1.
  long after(long from, const std::string& event) const {
    // frameOf would stop at the first occurrence in the whole run, and the opening may already
    // have switched the same object. Lines start with their frame number: with the press at frame
    // 1152, a match on a line that starts with 1524 gives 372, which is 6.2 s.
    for (const std::string& line : run.lines()) {
      long at = std::stol(line.substr(0, line.find(' ')));
      if (at >= from && testing_support::TraceLog::event(line) == event) return at - from;
    }
    return -1;
  }

  GameRun run;
};

TEST_F(Javelin, TheThrowPlaysTheSharedScriptStepByStep) {
  long press = throwAt(2.0f);
  run.until(kReady + 26);
  EXPECT_EQ(after(press, "anim Levels/Level3/Thrower 0 run"), frames(0.2));
  EXPECT_EQ(after(press, "anim Levels/Level3/Thrower 0 throw"), frames(4.2));
  EXPECT_EQ(after(press, "active Levels/Level3/Thrower/HandJavelin false"), frames(5.2));
  EXPECT_EQ(after(press, "active Levels/Level3/JavelinInFlight true"), frames(5.2)) << "letting go starts the flight";
  // The cut-scene camera goes off here and comes back at 15.2 s, which is why each wanted state is
  // part of the event.
  for (const char* e : {"active Levels/Level3/CutSceneCamera false", "active Levels/Level3/StartCamera false",
                        "active Levels/Level3/SplashCamera true"})
    EXPECT_EQ(after(press, e), frames(6.2)) << e;
  for (const char* e : {"active Levels/Level3/CutSceneCamera true", "active Levels/Level3/FlyingJavelin true",
                        "active Levels/Level3/SplashCamera false", "active Levels/Level3/ViewCamera true"})
    EXPECT_EQ(after(press, e), frames(15.2)) << e;
  EXPECT_EQ(after(press, "active Levels/Level3/FinalCamera true"), frames(19.2));
  EXPECT_EQ(after(press, "active Canvas/JavelinGood false"), frames(24.2));
  EXPECT_EQ(after(press, "active Canvas/GreenPanel false"), frames(24.2));

  auto events = run.events();
  auto at = [&](const std::string& e) { return std::find(events.begin(), events.end(), e) - events.begin(); };
  // The banner goes off and the report comes in the same frame, 24.2 s after the press, so only
  // the order in the trace tells them apart.
  EXPECT_LT(at("active Canvas/JavelinGood false"), at("call levelFail_CompleteStatusEvent true"));
  EXPECT_LT(at("call levelFail_CompleteStatusEvent true"), at("log Came Here After 3 Win"));
  EXPECT_LT(at("log Came Here After 3 Win"), at("log yrs throwing javelin 2"));
  EXPECT_EQ(after(press, "active Canvas/CompleteScreen true"), frames(25.2));
}

TEST_F(Javelin, TheThrowStopsTheLevelsClockSoTimeCannotRunOutDuringIt) {
  TimerScript& timer = *run.object("Levels/Level3/Timer").getComponent<TimerScript>();
  timer.time = 1;  // the last second of the limit
  throwAt(2.0f);
  EXPECT_FALSE(run.object("Levels/Level3/Timer").activeSelf());
  // The report is due at 24.2 s and the complete screen 1 s later, so 1.5 s takes in both; a clock
  // still running would have spent its last second long before.
  run.until(kReady + kGood.report + 1.5);
  EXPECT_FALSE(run.object("Canvas/RewardedAd").activeSelf());
  EXPECT_EQ(run.count("call levelFail_CompleteStatusEvent"), 1);
  EXPECT_TRUE(run.object("Canvas/CompleteScreen").activeSelf());
}

TEST_F(Javelin, ThereIsOneThrowAScene) {
  throwAt(2.8f);
  run.frames(1);
  EXPECT_FALSE(tapButton().clicked) << "the button is gone";
  run.until(kReady + 26);
  EXPECT_EQ(run.count("anim Levels/Level3/Thrower 0 run"), 1);
  EXPECT_EQ(run.count("call levelFail_CompleteStatusEvent"), 1);
}

struct RunUpCase {
  float value;
  bool stops;  // at the flight
};
void PrintTo(const RunUpCase& c, std::ostream* os) { *os << c.value; }

class JavelinRunUp : public Javelin, public ::testing::WithParamInterface<RunUpCase> {};

TEST_P(JavelinRunUp, TheRunUpMovesTheThrowerAndOnlyTheExcellentThrowStopsItAtTheFlight) {
  const platform::Transform& thrower = run.object("Levels/Level3/Thrower").transform();
  float from = thrower.position().z;
  long press = throwAt(GetParam().value);
  run.frames(static_cast<int>(frames(0.1)));
  EXPECT_EQ(thrower.position().z, from) << "it stands until the run-up";
  // At 60 frames a second this is 366 - 1 frames; with the 6 already run it makes 371, one short
  // of the flight at 372 (6.2 s).
  run.frames(static_cast<int>(frames(6.2 - 0.1)) - 1);
  float atFlight = thrower.position().z;
  EXPECT_GT(atFlight, from + 5);
  // Two seconds that cross the start of the flight: an excellent throw must stay within 0.1 of its
  // place, the others must gain more than 3.
  run.frames(static_cast<int>(frames(2)));
  if (GetParam().stops)
    EXPECT_NEAR(thrower.position().z, atFlight, 0.1f);
  else
    EXPECT_GT(thrower.position().z, atFlight + 3);
  EXPECT_GE(press, 0);
}

// The name generator must give each case its own name: Excellent, At2 and At1.
INSTANTIATE_TEST_SUITE_P(Throws, JavelinRunUp, ::testing::Values(RunUpCase{2.8f, true}, RunUpCase{2.0f, false}, RunUpCase{1.0f, false}),
                         [](const auto& c) { return c.param.stops ? std::string("Excellent") : "At" + std::to_string(int(c.param.value)); });

// Points at the shared constants above, since the test tells its own rating from the others by
// address; a copy would be taken for another rating.
struct BandCase {
  float value;
  const Rating* rating;
};
void PrintTo(const BandCase& c, std::ostream* os) { *os << c.value; }

class JavelinBand : public Javelin, public ::testing::WithParamInterface<BandCase> {};

TEST_P(JavelinBand, RatesTheFrozenMeterAndReportsAfterItsThrow) {
  const Rating& r = *GetParam().rating;
  long press = throwAt(GetParam().value);
  EXPECT_FALSE(g().stopJavelin);
  EXPECT_FALSE(run.object(kButton).activeSelf());
  EXPECT_EQ(run.world().get<platform::PrefsStore>().getInt("BtnPressed"), 1);
  // A meter left swinging up from 2.0 would reach 3 and be back at 1.0 by now.
  run.until(kReady + 3);
  EXPECT_EQ(g().currentValue, GetParam().value) << "the meter stays frozen";

  run.until(kReady + r.report + 0.5);
  std::string report = std::string("call levelFail_CompleteStatusEvent ") + (r.complete ? "true" : "false");
  EXPECT_EQ(after(press, report), frames(r.report));
  EXPECT_EQ(run.count("call levelFail_CompleteStatusEvent"), 1);
  for (const char* shown : {r.landed, r.banner, r.overlay})
    EXPECT_EQ(after(press, std::string("active ") + shown + " true"), frames(r.report - 5)) << shown;
  for (const Rating* other : {&kExcellent, &kGood, &kMissed}) {
    if (other == &r) continue;
    // The overlay is left out of these checks because excellent and good share the green panel.
    // With neither true nor false at the end, the text counts a switch in either direction.
    EXPECT_EQ(run.count(std::string("active ") + other->landed), 0) << other->landed;
    EXPECT_EQ(run.count(std::string("active ") + other->banner), 0) << other->banner;
  }
}

// The edges of each band, the gaps between bands (split at 1.35 and 2.55) and the meter's first
// seconds above 3.
INSTANTIATE_TEST_SUITE_P(Edges, JavelinBand,
                         ::testing::Values(BandCase{0.0f, &kMissed}, BandCase{1.0f, &kMissed}, BandCase{1.3f, &kMissed},
                                           BandCase{1.349f, &kMissed}, BandCase{1.351f, &kGood}, BandCase{1.4f, &kGood},
                                           BandCase{2.0f, &kGood}, BandCase{2.5f, &kGood}, BandCase{2.549f, &kGood},
                                           BandCase{2.551f, &kExcellent}, BandCase{2.6f, &kExcellent},
                                           BandCase{2.8f, &kExcellent}, BandCase{3.0f, &kExcellent},
                                           BandCase{4.5f, &kExcellent}),
                         [](const auto& c) {
                           // Test names take only letters, digits and underscores, so 1.349
                           // becomes At1_349.
                           std::string name = fmt::format("At{}", c.param.value);
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

TEST(JavelinOpening, TheThrowControlsStayHiddenUntilTheOpeningEndsThenShowWithTheTarget) {
  GameRun run(2, {app::parsePreset("SelectedLevel=int:2")});
  // The controls must still be hidden at 19.0 s, 0.2 s before kReady; activeInHierarchy also
  // accepts a control whose parent hides it.
  for (double at : {1.0, 9.5, 19.0}) {
    run.until(at);
    EXPECT_TRUE(run.object("CutScenes/Start3").activeSelf()) << at;
    EXPECT_FALSE(run.object("Canvas/ThrowSlider").activeInHierarchy()) << at;
    EXPECT_FALSE(run.object(kButton).activeInHierarchy()) << at;
  }
  run.until(kReady);
  for (const char* shown : {"Canvas/ThrowSlider", "Canvas/ThrowSlider/Hint", kButton, "Levels/Level3/StartCamera",
                            "Levels/Level3/TargetFlag", "Canvas/ObjectiveDialog", "Levels/Level3/Timer",
                            "Canvas/GpButtons/PauseButton"})
    EXPECT_TRUE(run.object(shown).activeInHierarchy()) << shown;
  EXPECT_FALSE(run.object("CutScenes/Start3").activeSelf());
  EXPECT_EQ(run.count("fault"), 0);
}

TEST(JavelinOpening, SkippingItEndsItAndShowsTheThrowControlsAtOnce) {
  GameRun run(2, {app::parsePreset("SelectedLevel=int:2")}, R"({"at": 12, "tap": "Canvas/SkipCutScene"})" "\n");
  run.until(12);
  EXPECT_FALSE(run.object("CutScenes/Start3").activeSelf());
  for (const char* shown : {"Canvas/ThrowSlider", kButton, "Canvas/ObjectiveDialog"})
    EXPECT_TRUE(run.object(shown).activeInHierarchy()) << shown;
  // Carries on to where an unskipped opening would have ended.
  run.until(kReady);
  EXPECT_TRUE(run.object("Levels/Level3/TargetFlag").activeSelf()) << "the opening's own end still shows the target";
  EXPECT_EQ(run.count("fault"), 0);
}

TEST(JavelinEarlyPress, APressWhileTheMeterStillRunsDownFromFiveRatesExcellent) {
  // A second into the scene the meter reads 4, above the swing's top.
  GameRun run(2, {app::parsePreset("SelectedLevel=int:2")},
              R"({"at": 1, "call": "GameController", "component": "GameplayScript_Handler", "method": "JavelinStick"})"
              "\n");
  // The call reaches JavelinStick directly, as the button is still hidden at 1 s; the report
  // follows at 1 + 24.2 = 25.2 s, inside this wait.
  run.until(1 + kExcellent.report + 0.5);
  long press = run.frameOf("prefs set BtnPressed int 1");
  ASSERT_EQ(press, frames(1));
  EXPECT_NEAR(run.object("GameController").getComponent<GameplayScript_Handler>()->currentValue, 4, 0.02);
  EXPECT_EQ(run.frameOf("call levelFail_CompleteStatusEvent true") - press, frames(kExcellent.report));
  EXPECT_GE(run.frameOf(std::string("active ") + kExcellent.banner + " true"), 0);
}

}  // namespace
