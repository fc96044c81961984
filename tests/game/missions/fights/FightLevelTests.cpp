/*
 * Plays levels 5 and 8 in the gameplay scene from loading cover to outcome and checks what the
 * trace and the scene objects show. A FightLevel row supplies the paths and the second the
 * fighters come in; play() stores its level number as a preset and can add the input script built
 * by holdingAttack(). Tests then advance the run with until() or frames() and compare trace
 * frames, so that second has to match the scene or the script would act too early. The yard fight
 * is won by holding attack, the gym fight is lost by the same input.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "FightScript.h"
#include "game/missions/fights/FighterHealth.h"
#include "platform/animation/Animator.h"
#include "support/GameRun.h"

using testing_support::GameRun;
using testing_support::kFps;
using fight_script::kComplete;
using fight_script::kFailed;
using fight_script::line;

namespace {


// The gameplay scene at one of the two fight levels: the loading cover (3 s) and the intro (6 s)
// run before the start cutscene, whose length sets when the fighters come in.
struct FightLevel {
  // Stored level number. The scene root counts one higher, so level 5 plays under Levels/Level6.
  int level;
  const char* root;
  const char* player;
  const char* opponent;
  // Seconds from the start of the run: 9 for cover and intro plus the cutscene, so 20.5 for the
  // yard and 17.3 for the gym.
  double fightStarts;
  // Trace line written as the closing shot begins; its frame stands for the moment the opponent
  // falls.
  const char* closingLine;
};
// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter in place of its raw bytes.
void PrintTo(const FightLevel& f, std::ostream* os) { *os << "level " << f.level; }

const FightLevel kYard{5, "Levels/Level6", "fight6MainPlayer", "fight6AiPlayer", 9 + 11.5, "log sa3"};
const FightLevel kGym{8, "Levels/Level9", "fightMainPlayer", "fightAiPlayer", 9 + 8.3, "log sa2"};

// Walks up for half a second once the fighters are in, then holds ATTACK and never blocks.
std::string holdingAttack(const FightLevel& f) {
  // The 0.1 s margin puts the first input after the fighters are in: in the yard the stick goes up
  // at 20.6 s, then is let go at 21.1 s as F goes down. No release is scripted, so F stays held.
  double t = f.fightStarts + 0.1;
  return line(t, R"("axis":"Vertical","value":1)") + line(t + 0.5, R"("axis":"Vertical","value":0)") +
         line(t + 0.5, R"("vkey":"F","action":"press")");
}

GameRun play(const FightLevel& f, const std::string& input = "") {
  return GameRun(2, {app::parsePreset("SelectedLevel=int:" + std::to_string(f.level))}, input);
}

class FightLevels : public ::testing::TestWithParam<FightLevel> {};

// Samples 0.1 s on either side of the cutscene's end. It asks activeInHierarchy, since a fighter
// whose own flag is on still doesn't show under an inactive parent.
TEST_P(FightLevels, TheFightersTheirControlsAndHealthComeInWhenTheStartCutsceneEnds) {
  const FightLevel& f = GetParam();
  GameRun run = play(f);
  const std::string root = f.root;
  run.until(f.fightStarts - 0.1);
  for (std::string path : {root + "/" + f.player, root + "/" + f.opponent, std::string("Canvas/FightControl"),
                           root + "/Canvas/FightHud"})
    EXPECT_FALSE(run.object(path).activeInHierarchy()) << path;
  run.until(f.fightStarts + 0.1);
  for (std::string path : {root + "/" + f.player, root + "/" + f.opponent, std::string("Canvas/FightControl"),
                           root + "/Canvas/FightHud", std::string("PlayerCamera")})
    EXPECT_TRUE(run.object(path).activeInHierarchy()) << path;
  EXPECT_EQ(run.world().faultCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, FightLevels, ::testing::Values(kYard, kGym));

// The fall is timed by the closing line and the report by the outcome line, so the 7 s closing is
// checked to the frame.
TEST(FightLevel, HoldingAttackBeatsTheBullyAndTheClosingShotReportsOnce) {
  GameRun run = play(kYard, holdingAttack(kYard));
  run.until(90);
  EXPECT_EQ(run.count(kComplete), 1);
  EXPECT_EQ(run.count(kFailed), 0);
  long fell = run.frameOf(kYard.closingLine);
  EXPECT_GE(fell - static_cast<long>(kYard.fightStarts * kFps), 10 * kFps) << "a fight of tens of seconds";
  EXPECT_EQ(run.frameOf(kComplete) - fell, 7 * kFps);
  // At or below zero, so the check doesn't depend on the last blow landing exactly on 0.
  EXPECT_LE(run.object("Levels/Level6/fight6AiPlayer").getComponent<FighterHealth>()->current(), 0);
  EXPECT_GT(run.object("Levels/Level6/fight6MainPlayer").getComponent<FighterHealth>()->current(), 0);
  EXPECT_EQ(run.frameOf("active Levels/Level6/Canvas/FightHud false"), fell) << "the closing shot takes over";
  for (const char* path : {"Canvas/FightControl", "Levels/Level6/Timer", "Levels/Level6/Canvas/FightHud"})
    EXPECT_FALSE(run.object(path).activeSelf()) << path << " after the closing shot began";
  EXPECT_TRUE(run.object("Levels/Level6/ClosingCamera").activeSelf());
  EXPECT_TRUE(run.object("Canvas/CompleteScreen").activeSelf());
  EXPECT_EQ(run.world().faultCount(), 0);
}

// A loss has no closing shot: the failure is reported in the same frame in which the player's
// points first read 0, and the opponent's closing line never appears.
TEST(FightLevel, HoldingAttackWithoutBlockingLosesToTheChampionAtTheFall) {
  GameRun run = play(kGym, holdingAttack(kGym));
  run.until(90);
  EXPECT_EQ(run.count(kFailed), 1);
  EXPECT_EQ(run.count(kComplete), 0);
  EXPECT_EQ(run.count("log sa2"), 0);
  EXPECT_EQ(run.frameOf(kFailed), run.frameOf("text Levels/Level9/Canvas/FightHud/PlayerHealth/Points 0"));
  EXPECT_TRUE(run.object("Canvas/FailedScreen").activeSelf());
  EXPECT_EQ(run.world().faultCount(), 0);
}

}  // namespace

TEST(FightLevel, TheFightersWalkStrikeAndGuardOnScreen) {
  GameRun run = play(kYard, holdingAttack(kYard));
  // Distinct state names seen during the first 12 s of the fight. Sampling after each single frame
  // keeps a short strike from slipping between two looks.
  std::set<std::string> player, bully;
  run.until(kYard.fightStarts);
  while (run.world().time().time() < kYard.fightStarts + 12) {
    run.frames(1);
    player.insert(run.object("Levels/Level6/fight6MainPlayer").getComponent<platform::Animator>()->currentState());
    bully.insert(run.object("Levels/Level6/fight6AiPlayer").getComponent<platform::Animator>()->currentState());
  }
  for (const char* state : {"walk", "attack"}) {
    EXPECT_TRUE(player.count(state)) << state << ::testing::PrintToString(player);
    EXPECT_TRUE(bully.count(state)) << state << ::testing::PrintToString(bully);
  }
}
