/*
 * Checks how the quality adjuster picks a tier from system memory and lowers the resolution when
 * gameplay is slow. Runs start in scene 2, some with stored preferences from an earlier reduction,
 * and the frame rate is set by hand to force steps. The trace gives the order of resolution
 * changes and preference writes, and the adjuster's fields give its current state. The stored size
 * and counter link one run to the next, so several tests begin from them or start the game again
 * on the same profile.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/shell/QualitySettingsAdjuster.h"
#include "support/GameRun.h"

using testing_support::GameRun;
using Events = std::vector<std::string>;

namespace {

QualitySettingsAdjuster& adjuster(GameRun& run) {
  return *run.object("QualityAdjuster").getComponent<QualitySettingsAdjuster>();
}

// Keeps the order of the trace, so one comparison checks the number, the sequence and the exact
// text of the events.
Events matching(const GameRun& run, const std::string& prefix) {
  Events out;
  for (auto& e : run.events())
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

// The stored state of a player whose gameplay had been reduced twice, to 0.8 of 1280 x 720.
std::vector<app::Preset> reducedTwice() {
  // The size is 1280 x 0.8 = 1024 by 720 x 0.8 = 576. The stored counter is 1 although two steps
  // were taken, as it lags one behind.
  return {app::parsePreset("GotOriginals=int:1"), app::parsePreset("OriginalResolutionWidth=int:1280"),
          app::parsePreset("OriginalResolutionHeight=int:720"), app::parsePreset("ScreenResolutionWidth=int:1024"),
          app::parsePreset("ScreenResolutionHeight=int:576"), app::parsePreset("ScreenResolutionCounter=int:1")};
}

// Starts the gameplay scene again on the same profile, as the next run would.
void restart(GameRun& run) {
  // The old game is destroyed before a new one opens the same profile. The presets are cleared
  // because they would write the reduction back, and the output is emptied so that later matches
  // see the new run alone.
  run.game.reset();
  run.options.presets.clear();
  run.out.str("");
  run.game = std::make_unique<app::HeadlessGame>(run.options, run.out);
}

struct TierCase {
  int memoryMB;
  int level;
  const char* log;
  const char* fpsTarget;  // the target written, or none when the device's 60 already fits
};

class QualityTier : public testing::TestWithParam<TierCase> {};

TEST_P(QualityTier, FollowsTheSystemMemory) {
  const TierCase& c = GetParam();
  // The memory size is given at time 0, so it is in place when the tier is chosen in the first
  // frame.
  GameRun run(2, {}, R"({"at":0,"device":{"memoryMB":)" + std::to_string(c.memoryMB) + "}}\n");
  run.frames(1);
  EXPECT_EQ(matching(run, "quality "), (Events{"quality " + std::to_string(c.level)}));
  EXPECT_EQ(run.count(std::string("log ") + c.log), 1);
  EXPECT_EQ(matching(run, "fps target"), c.fpsTarget ? Events{c.fpsTarget} : Events{});
  EXPECT_EQ(adjuster(run).RAM, c.memoryMB);
  EXPECT_EQ(run.count("vsync 0"), 1);
  EXPECT_EQ(run.count("fixedstep 0.0334"), 1);
}

// Each limit is tried with the value on it and the value 1 MB above. 2048, 4096 and 6144 still
// belong to the lower tier.
INSTANTIATE_TEST_SUITE_P(Quality, QualityTier,
                         testing::Values(TierCase{2048, 1, "Graphic Quality is Low", "fps target 30"},
                                         TierCase{2049, 2, "Graphic Quality is Medium", "fps target 30"},
                                         TierCase{4096, 2, "Graphic Quality is Medium", "fps target 30"},
                                         TierCase{4097, 3, "Graphic Quality is High", "fps target 40"},
                                         TierCase{6144, 3, "Graphic Quality is High", "fps target 40"},
                                         TierCase{6145, 4, "Graphic Quality is VeryHigh", nullptr}),
                         [](const auto& p) { return "Memory" + std::to_string(p.param.memoryMB); });

TEST(QualityAdjuster, FirstStartStoresTheNativeResolutionAndSlowGameplayStepsDownFourTimes) {
  GameRun run(2);
  run.world().setFps(10);
  // At 10 fps an interval of 0.5 s is five frames, which is why the first step is expected in
  // frame 5.
  adjuster(run).timerForFPS_Low = 0.5f;
  run.until(6);
  // The steps are 90, 80, 70 and 60 percent of 1280 x 720, for example 1280 x 0.7 = 896 and 720 x
  // 0.7 = 504. Six seconds leave time for many more, so the list also shows that they stop at
  // four.
  EXPECT_EQ(matching(run, "resolution"), (Events{"resolution 1152 648 false", "resolution 1024 576 false",
                                                 "resolution 896 504 false", "resolution 768 432 false"}));
  EXPECT_EQ(run.frameOf("resolution 1152 648 false"), 5) << "the rate reads 0 until the first interval ends";
  // The first two steps both store 1, the third 2 and the fourth 3, while the counter in memory
  // reaches 4. A later run therefore resumes one step back.
  EXPECT_EQ(matching(run, "prefs set ScreenResolutionCounter"),
            (Events{"prefs set ScreenResolutionCounter int 1", "prefs set ScreenResolutionCounter int 1",
                    "prefs set ScreenResolutionCounter int 2", "prefs set ScreenResolutionCounter int 3"}));
  EXPECT_EQ(run.count("prefs set ScreenResolutionWidth int 768"), 1);
  EXPECT_EQ(run.count("prefs set ScreenResolutionHeight int 432"), 1);
  EXPECT_EQ(run.count("prefs set OriginalResolutionWidth int 1280"), 1);
  EXPECT_EQ(run.count("prefs set GotOriginals int 1"), 1);
  EXPECT_EQ(adjuster(run).counter, 4);
  EXPECT_NEAR(adjuster(run).currentFrameRate, 10, 0.01);
}

TEST(QualityAdjuster, TheNextGameplayStartKeepsTheReductionAndRepeatsItsStep) {
  GameRun run(2, reducedTwice());
  EXPECT_EQ(matching(run, "resolution"), (Events{"resolution 1024 576 false"}));
  EXPECT_EQ(adjuster(run).counter, 1);
  EXPECT_EQ(run.count("prefs set OriginalResolutionWidth"), 0) << "the native resolution is recorded once";
  run.world().setFps(10);
  adjuster(run).timerForFPS_Low = 0.5f;
  run.until(1.1);
  // The first line is the stored size applied at the start. With the counter at 1, the step after
  // 0.5 s gives 1024 x 576 again, and the one after about 1 s goes on to 896 x 504.
  EXPECT_EQ(matching(run, "resolution"),
            (Events{"resolution 1024 576 false", "resolution 1024 576 false", "resolution 896 504 false"}));
}

TEST(QualityAdjuster, QualityChangeForgetsTheReductionUntilTheNextSlowGameplay) {
  GameRun run(2, reducedTwice());
  // Set by hand to a value other than 0, so that the reset is visible.
  adjuster(run).counter = 3;
  adjuster(run).QualityChange();
  EXPECT_EQ(matching(run, "resolution").back(), "resolution 1280 720 false");
  // Deleting the stored width and counter is enough: the restart below applies no resolution, even
  // though the height is not deleted.
  EXPECT_EQ(matching(run, "prefs delete"),
            (Events{"prefs delete ScreenResolutionWidth", "prefs delete ScreenResolutionCounter"}));
  EXPECT_EQ(adjuster(run).counter, 0);
  restart(run);
  EXPECT_EQ(matching(run, "resolution"), Events{}) << "no reduced resolution is left to apply";
  EXPECT_EQ(adjuster(run).counter, 0);
  // With no stored reduction this call has nothing to apply, so the single line expected is the
  // native size from the call after it.
  adjuster(run).UseOptimalResolution();
  adjuster(run).UseOriginalResolution();
  EXPECT_EQ(matching(run, "resolution"), (Events{"resolution 1280 720 false"}));
}

TEST(QualityAdjuster, TheMenuInstanceUndoesTheReduction) {
  GameRun run(2, reducedTwice());
  auto& menu = run.world().createObject("MenuQuality");
  // The object sleeps until its scene type is set, since the adjuster acts on that type as it
  // wakes.
  menu.setActive(false);
  menu.addComponent<QualitySettingsAdjuster>().thisSceneType = QualitySettingsAdjuster::SceneType::Mainmenu;
  menu.setActive(true);
  EXPECT_EQ(matching(run, "resolution").back(), "resolution 1280 720 false");
  run.world().setFps(10);
  run.until(4);
  // The gameplay adjuster of scene 2 is still running beside it, so the menu's own counter is read
  // instead of the trace.
  EXPECT_EQ(menu.getComponent<QualitySettingsAdjuster>()->counter, 0) << "menus take no steps";
}

TEST(QualityAdjuster, FrozenGameTimeLeavesTheMeasuredRateReal) {
  GameRun run(2);
  run.until(1);
  // Game time stands still for a second and then resumes. A rate taken from scaled time would be
  // divided by zero or distorted here, while real time keeps it at 60.
  run.world().time().setTimeScale(0);
  run.until(2);
  run.world().time().setTimeScale(1);
  run.until(3.5);
  const float rate = adjuster(run).currentFrameRate;
  EXPECT_FALSE(std::isnan(rate));
  EXPECT_NEAR(rate, 60, 0.01);
  EXPECT_EQ(run.count("resolution"), 0);
}

}  // namespace
