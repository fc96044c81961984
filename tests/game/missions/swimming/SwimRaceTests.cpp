// The two shipped swimming races, played through their swim button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/races/opponents.h"
#include "platform/core/Time.h"
#include "platform/kit/PathFollower.h"
#include "support/GameRun.h"

using testing_support::GameRun;

namespace {

constexpr int kFps = 60;
// Adds up to 22.31 s, the moment the swim button can be used.
constexpr double kControls = 3 + 6 + 12.3 + 0.01 + 1;  // cover, intro, start scene, dive, surfacing
// Comes to 27.31 s; a tap before this keeps the reminder from showing.
constexpr double kReminder = kControls + 5;            // with the finish object

// Adding a half rounds to the nearest frame where the cast alone would cut off: 0.01 s is 0.6 of a
// frame and gives 1, not 0. Meant for times of zero or more.
long frames(double seconds) { return static_cast<long>(seconds * kFps + 0.5); }

// One race: the stored level and the object names, which are joined to the level's root path.
struct Pool {
  int level;
  std::string object;  // "Levels/LevelN"
  std::string swimmer, finish;
  std::vector<std::string> opponents;
};
void PrintTo(const Pool& p, std::ostream* os) { *os << "level " << p.level; }

class SwimRace : public ::testing::TestWithParam<Pool> {
protected:
  std::string panel() const { return GetParam().object + "/Canvas/SwimControls/SwimPanel"; }
  std::string swimButton() const { return panel() + "/SwimButton"; }

  // Builds a run whose whole input is one tap on the swim button at the given second. The button
  // is addressed by its scene path, so renaming it or its panel in the scene breaks the tap.
  std::unique_ptr<GameRun> play(double tapSwimAt) const {
    std::string input = R"({"at": )" + std::to_string(tapSwimAt) + R"(, "tap": ")" + swimButton() + "\"}\n";
    return std::make_unique<GameRun>(
        2, std::vector<app::Preset>{app::parsePreset("SelectedLevel=int:" + std::to_string(GetParam().level))}, input);
  }

  platform::GameObject& swimmer(GameRun& run) const { return run.object(GetParam().object + "/" + GetParam().swimmer); }
};

// The tap comes 2 s after the reminder, at 29.31 s. Before it, an opponent's position is read
// twice, 1.4 s apart, and must be identical; after it, time runs, the panel is gone and the
// swimmer moves.
TEST_P(SwimRace, ALateSwimmerIsRemindedInAFreezeThatTheSwimButtonEnds) {
  const Pool& pool = GetParam();
  auto run = play(kReminder + 2);
  run->until(kReminder + 0.5);
  ASSERT_TRUE(run->object(panel() + "/Prompt").activeInHierarchy());
  EXPECT_EQ(run->world().time().timeScale(), 0.0f) << "the race stands while the reminder shows";
  float ahead = run->object(pool.object + "/" + pool.opponents[0]).transform().position().z;
  // Just short of the tap. until() still gets there although game time stands at scale 0.
  run->until(kReminder + 1.9);
  EXPECT_EQ(run->object(pool.object + "/" + pool.opponents[0]).transform().position().z, ahead);

  run->until(kReminder + 2);
  EXPECT_EQ(run->world().time().timeScale(), 1.0f) << "the press ends the freeze";
  EXPECT_FALSE(run->object(panel()).activeInHierarchy());
  EXPECT_TRUE(swimmer(*run).getComponent<platform::PathFollower>()->enabled());
  float start = swimmer(*run).transform().position().z;
  run->until(kReminder + 3);
  EXPECT_GT(swimmer(*run).transform().position().z, start + 1) << "and sets the swimmer going";
  EXPECT_EQ(run->count("fault"), 0);
}

// Tapping at 22.81 s beats the reminder by 4.5 s, and the run continues to 67.31 s so that the
// race and its ending fit in.
TEST_P(SwimRace, AnEarlySwimmerIsNeverFrozenAndTouchesTheWallFirst) {
  const Pool& pool = GetParam();
  auto run = play(kControls + 0.5);
  run->until(kControls + 45);
  EXPECT_EQ(run->count("timescale 0"), 0) << "the reminder stays hidden with its panel";
  // This counter on the finish object must still be 0 after the player's win, so no opponent was
  // counted in.
  const auto& finish = *run->object(pool.object + "/" + pool.finish).getComponent<opponents>();
  EXPECT_EQ(finish.positioncount, 0) << "no opponent, and none of another heat, was in before the player";
  for (const std::string& o : pool.opponents)
    EXPECT_LT(run->object(pool.object + "/" + o).transform().position().z, 50) << o << " stopped short of the wall";
  long banner = run->frameOf("active " + pool.object + "/Canvas/WinnerBanner true");
  // Stops here if the banner never showed, since the next checks measure from its frame.
  ASSERT_GT(banner, 0);
  // The report follows the banner by 14 s, which is 840 frames.
  EXPECT_EQ(run->frameOf("call levelFail_CompleteStatusEvent true") - banner, frames(14));
  EXPECT_GT(run->frameOf("active Canvas/GreenPanel true"), banner) << "first place";
  EXPECT_EQ(run->count("fault"), 0);
}

// The lambda names the cases Level4 and Level7 after the stored number, while their scene roots
// are Level5 and Level8.
INSTANTIATE_TEST_SUITE_P(
    Pools, SwimRace,
    ::testing::Values(Pool{4, "Levels/Level5", "swimMainPlayer", "finalPoint", {"swimAiPlayer1", "swimAiPlayer2", "swimAiPlayer3"}},
                      Pool{7, "Levels/Level8", "swim2MainPlayer", "finalPoint2", {"swim2AiPlayer1", "swim2AiPlayer2", "swim2AiPlayer3"}}),
    [](const auto& p) { return "Level" + std::to_string(p.param.level); });

}  // namespace
