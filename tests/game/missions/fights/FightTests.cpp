/*
 * Checks how a fight starts, how a fall ends it and who may report the outcome, in a small test
 * scene opened at a chosen stored level. FightRun wraps the run; most tests let some time pass,
 * bring the fighters in, change a FighterHealth directly and then read the trace for closing and
 * outcome lines. The stored level decides what an opponent's fall leads to, while the player's
 * fall fails the level at once. The last two tests play the level 1 fight through, once with
 * scripted attacks and once with no input.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FightScript.h"
#include "game/missions/fights/AllFunctions.h"
#include "game/missions/fights/FighterHealth.h"
#include "game/shell/SavedProgress.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "support/GameRun.h"

using testing_support::GameRun;
using testing_support::frames;
using testing_support::kFps;
using fight_script::kComplete;
using fight_script::kFailed;
using fight_script::line;

namespace {

// Frame on which the level 1 opening ends, used as the zero point for the length of the played
// fights.
constexpr long kOpening = 18 * kFps;

// The fight test scene at a stored level, optionally played through an input script.
struct FightRun {
  // An empty input script leaves the player standing still.
  explicit FightRun(int level, const std::string& input = "")
      : run(0, {app::parsePreset("SelectedLevel=int:" + std::to_string(level))}, input, "scenes/tests/Fight.json") {}

  // The reference points into the world owned by run, so it must not outlive this FightRun. The
  // figure has to carry a FighterHealth, as the result is dereferenced unchecked.
  FighterHealth& health(const std::string& figure) {
    return *run.object("Fight/" + figure).getComponent<FighterHealth>();
  }
  // The fighters in the ring, as the level's start puts them there.
  void enterFighters() {
    // Needed at levels where this scene doesn't bring the fighters in by itself; at level 1 the
    // opening has already done so by 18 s.
    run.object("Fight/Player").setActive(true);
    run.object("Fight/Opponent").setActive(true);
  }
  // Frames from the first `from` line to the first `to` line.
  long between(const std::string& from, const std::string& to) const { return run.frameOf(to) - run.frameOf(from); }

  // Owns the world in which the objects handed out by health() live.
  GameRun run;
};

// Looks one frame before 18 s and again after it, then pins the switch to the exact frame through
// the trace.
TEST(FightStart, AtLevelOneTheFightControlsAppearWhenTheOpeningCutsceneHasRun) {
  FightRun fight(1);
  fight.run.until(18 - 1.0 / kFps);
  for (const char* path : {"Canvas/FightControl", "Fight/Player", "Fight/Opponent", "Canvas/PauseButton"})
    EXPECT_FALSE(fight.run.object(path).activeSelf()) << path << " before 18 s";
  EXPECT_TRUE(fight.run.object("Fight/OpeningCutscene").activeSelf());
  fight.run.until(18.5);
  EXPECT_EQ(fight.run.frameOf("active Canvas/FightControl true"), kOpening);
  for (const char* path : {"Canvas/FightControl", "Fight/Player", "Fight/Opponent", "Fight/PlayerCamera",
                           "Fight/MainController", "Canvas/PauseButton"})
    EXPECT_TRUE(fight.run.object(path).activeSelf()) << path;
  EXPECT_FALSE(fight.run.object("Fight/OpeningCutscene").activeSelf());
  // The joystick is shown and hidden by scale, not by its active flag: full size here, zero at
  // level 5 in the next test.
  EXPECT_EQ(fight.run.object("Canvas/JoyControl").transform().localScale(), platform::Vec3(1, 1, 1));
}

// Waits until 20 s, past the 18 s at which level 1 would have started, so a start at the wrong
// level would show.
TEST(FightStart, OtherLevelsLeaveTheStartToTheGameplayController) {
  FightRun fight(5);
  fight.run.until(20);
  EXPECT_FALSE(fight.run.object("Canvas/FightControl").activeSelf());
  EXPECT_EQ(fight.run.object("Canvas/JoyControl").transform().localScale(), platform::Vec3(0, 0, 0));
}

// What an opponent's fall leads to at one fight level.
struct Closing {
  int level;
  const char* line;  // the closing's own log line
  double seconds;    // from the fall to the report
  // Objects whose own active flag must be off or on at the end of the test, well after the report.
  std::vector<const char*> hidden, shown;
};
void PrintTo(const Closing& c, std::ostream* os) { *os << "level " << c.level; }

class OpponentDown : public ::testing::TestWithParam<Closing> {};

// The fall happens at 18.5 s, so at level 1, with 3.3 s of closing, nothing may be reported by
// 21.7 s and the report is due at 21.8 s. Running on to 40 s leaves room for a second report to
// show up if there were one.
TEST_P(OpponentDown, ClosesTheFightAndReportsCompleteOnceAfterTheClosingShot) {
  const Closing& c = GetParam();
  FightRun fight(c.level);
  fight.run.until(18.5);
  fight.enterFighters();
  FighterHealth& opponent = fight.health("Opponent");
  // An untouched fighter has 100, so this blow kills. The set to -5 that follows hits a fighter
  // already dead and must not start another closing.
  opponent.damage(150);
  opponent.setCurrent(-5);
  EXPECT_TRUE(opponent.isDead());
  fight.run.until(18.5 + c.seconds - 0.1);
  EXPECT_EQ(fight.run.count(kComplete), 0) << "not before the closing shot has run";
  fight.run.until(40);

  EXPECT_EQ(fight.run.count(kComplete), 1);
  EXPECT_EQ(fight.run.count(kFailed), 0);
  EXPECT_EQ(fight.run.count("log endfight"), 1) << "the dead flag keeps a second set from reporting";
  EXPECT_EQ(fight.run.count(std::string("log ") + c.line), 1);
  // Measured between trace lines, so it holds to the frame whatever second the fall came at.
  EXPECT_EQ(fight.between("log endfight", kComplete), frames(c.seconds));
  for (const char* path : c.hidden) EXPECT_FALSE(fight.run.object(path).activeSelf()) << path;
  for (const char* path : c.shown) EXPECT_TRUE(fight.run.object(path).activeSelf()) << path;
  EXPECT_EQ(fight.run.world().faultCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, OpponentDown,
    ::testing::Values(Closing{1, "sa1", 3.3,
                              {"Fight/MainController", "Canvas/PauseButton", "Fight/PlayerCamera", "Fight/Player",
                               "Fight/Opponent", "Fight/ClosingCutscene"},
                              {"Fight/LastDummyPlayer"}},
                      Closing{8, "sa2", 7, {"Canvas/PauseButton", "Fight/PlayerCamera", "Fight/CutsceneCamera"},
                              {"Fight/ClosingCamera", "Fight/Player", "Fight/Opponent"}},
                      Closing{5, "sa3", 7, {"Canvas/PauseButton", "Fight/PlayerCamera", "Fight/Player6"},
                              {"Fight/ClosingCamera6", "Fight/Player", "Fight/Opponent"}}));

// Three sets to 0 make two falls: the second comes while the fighter is dead and is ignored, then
// 40 clears the dead flag and the last set counts again. Both falls happen at second 1 and their
// closings take 7 s, so both reports are in by second 10; the recovery doesn't cancel the first.
TEST(FighterDown, AFighterBackOnItsFeetCanFallAndReportAgain) {
  FightRun fight(8);
  fight.run.until(1);
  fight.enterFighters();
  FighterHealth& opponent = fight.health("Opponent");
  opponent.setCurrent(0);
  opponent.setCurrent(0);
  opponent.setCurrent(40);
  EXPECT_FALSE(opponent.isDead());
  opponent.setCurrent(0);
  fight.run.until(10);
  EXPECT_EQ(fight.run.count("log sa2"), 2);
  EXPECT_EQ(fight.run.count(kComplete), 2);
}

class PlayerDown : public ::testing::TestWithParam<int> {};

// The failure line must exist as soon as damage() returns, before another frame runs. The extra 10
// points hit a dead player and add no second report.
TEST_P(PlayerDown, FailsTheLevelAtOnceWhateverTheLevel) {
  FightRun fight(GetParam());
  fight.run.until(1);
  fight.enterFighters();
  FighterHealth& player = fight.health("Player");
  player.damage(100);
  EXPECT_EQ(fight.run.count(kFailed), 1) << "reported in the fall itself";
  player.damage(10);
  EXPECT_TRUE(player.isDead());
  fight.run.until(3);
  EXPECT_EQ(fight.run.count(kFailed), 1);
  EXPECT_EQ(fight.run.count("log endfight"), 0);
  EXPECT_TRUE(fight.run.object("Canvas/FailedScreen").activeSelf());
}

// Fight levels 1, 5 and 8 along with 0 and 3, where an opponent's fall ends nothing.
INSTANTIATE_TEST_SUITE_P(Levels, PlayerDown, ::testing::Values(0, 1, 3, 5, 8));

class OpponentDownElsewhere : public ::testing::TestWithParam<int> {};

// The opponent still counts as dead here, but no closing starts. Waiting until 12 s outlasts the
// longest closing of 7 s, so a late report would be seen.
TEST_P(OpponentDownElsewhere, EndsNothingAtALevelWithoutAFight) {
  FightRun fight(GetParam());
  fight.run.until(1);
  fight.enterFighters();
  FighterHealth& opponent = fight.health("Opponent");
  opponent.setCurrent(0);
  EXPECT_TRUE(opponent.isDead());
  fight.run.until(12);
  // Leaves off the true or false at the end, so either outcome would be counted.
  EXPECT_EQ(fight.run.count("call levelFail_CompleteStatusEvent"), 0);
  EXPECT_EQ(fight.run.count("log endfight"), 0);
  EXPECT_EQ(fight.run.count("log sa"), 0);
  EXPECT_TRUE(fight.run.object("Fight/Player").activeSelf());
  EXPECT_EQ(fight.run.world().faultCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, OpponentDownElsewhere, ::testing::Values(0, 2, 3, 9));

// A copy of a fighter takes its health but not its dead flag: a fighter found at 0 without a set.
FighterHealth& downedCopy(FightRun& fight, const std::string& figure) {
  // Downing the original is a real fall with its own consequences: a player reports failure here,
  // while an opponent at level 0 closes nothing.
  fight.health(figure).setCurrent(0);
  platform::GameObject& copy = fight.run.world().instantiate(fight.run.object("Fight/" + figure));
  return *copy.getComponent<FighterHealth>();
}

// The first isDead() on the copy discovers the fall, logs it and starts the closing; the second
// call finds the flag set and repeats nothing. The stored level is moved to 5 beforehand, yet the
// level 1 closing runs with its 3.3 s delay.
TEST(FighterFoundDown, AnOpponentClosesTheFightOfLevelOneWhateverTheLevel) {
  FightRun fight(0);
  fight.run.until(1);
  FighterHealth& found = downedCopy(fight, "Opponent");
  // Set after the original has fallen at level 0, so whatever closing appears comes from the copy.
  SavedProgress::of(fight.run.world()).setSelectedLevel(5);
  EXPECT_TRUE(found.isDead());
  EXPECT_TRUE(found.isDead());
  fight.run.until(6);
  EXPECT_EQ(fight.run.count("log deadenemy2"), 1);
  EXPECT_EQ(fight.run.count("log sa1"), 1);
  EXPECT_EQ(fight.run.count("log sa3"), 0);
  EXPECT_EQ(fight.run.count("log endfight"), 1);
  EXPECT_EQ(fight.between("log endfight", kComplete), frames(3.3));
}

// The single failure comes from the original's set. Finding the copy dead logs the discovery but
// adds neither a report nor a closing.
TEST(FighterFoundDown, ThePlayerReportsNothing) {
  FightRun fight(1);
  fight.run.until(1);
  FighterHealth& found = downedCopy(fight, "Player");
  EXPECT_EQ(fight.run.count(kFailed), 1) << "the set of the original";
  EXPECT_TRUE(found.isDead());
  fight.run.until(3);
  EXPECT_EQ(fight.run.count("log deadenemy2"), 1);
  EXPECT_EQ(fight.run.count(kFailed), 1);
  EXPECT_EQ(fight.run.count("log endfight"), 0);
}

// At a fight level the opponent's fall needs AllFunctions; without it setCurrent() throws to its
// caller, and the fault's place and text both name the missing script.
TEST(FighterDown, AFightLevelWithoutItsScriptIsAFaultNamingIt) {
  FightRun fight(8);
  fight.run.until(1);
  fight.run.world().destroy(*fight.run.object("Fight").getComponent<AllFunctions>());
  fight.run.frames(1);
  try {
    fight.health("Opponent").setCurrent(0);
    // Reached if setCurrent() returns normally, which would otherwise let the test pass without a
    // fault.
    ADD_FAILURE() << "no fault";
  } catch (const platform::Fault& f) {
    EXPECT_EQ(f.where(), "AllFunctions.instance");
    EXPECT_NE(std::string(f.what()).find("no AllFunctions"), std::string::npos) << f.what();
  }
}

// Input scripts: walk up for half a second from the start of the fight, then hold attack; or
// stand still.
const std::string kAttacking = line(18.2, R"("axis":"Vertical","value":1)") + line(18.7, R"("axis":"Vertical","value":0)") +
                               line(18.7, R"("key":"F","action":"press")");

// The length runs from the end of the opening to the closing line and must lie between 10 and 60
// s. The player ends hurt but alive, which shows that the opponent strikes back.
TEST(FightPlayed, AttackingWinsTheFightAfterTensOfSecondsAndReportsOnce) {
  FightRun fight(1, kAttacking);
  fight.run.until(90);
  EXPECT_EQ(fight.run.count(kComplete), 1);
  EXPECT_EQ(fight.run.count(kFailed), 0);
  long fightLasted = fight.run.frameOf("log sa1") - kOpening;
  EXPECT_GE(fightLasted, frames(10));
  EXPECT_LE(fightLasted, frames(60));
  EXPECT_EQ(fight.between("log sa1", kComplete), frames(3.3));
  EXPECT_GT(fight.health("Player").current(), 0);
  EXPECT_LT(fight.health("Player").current(), 100) << "the opponent fought back";
  EXPECT_EQ(fight.run.world().faultCount(), 0);
}

// With no input the opponent must keep its full 100, so the player does no damage unasked.
TEST(FightPlayed, StandingStillLosesTheFightAfterTensOfSecondsAndReportsOnce) {
  FightRun fight(1);
  fight.run.until(90);
  EXPECT_EQ(fight.run.count(kFailed), 1);
  EXPECT_EQ(fight.run.count(kComplete), 0);
  long fightLasted = fight.run.frameOf(kFailed) - kOpening;
  EXPECT_GE(fightLasted, frames(10));
  EXPECT_LE(fightLasted, frames(60));
  EXPECT_EQ(fight.health("Opponent").current(), 100);
  EXPECT_EQ(fight.run.world().faultCount(), 0);
}

}  // namespace
