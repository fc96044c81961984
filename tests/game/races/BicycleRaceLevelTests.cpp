#include <gtest/gtest.h>

#include <string>

#include "game/races/opponentrace.h"
#include "platform/animation/Animator.h"
#include "platform/kit/PathFollower.h"
#include "platform/physics/Rigidbody.h"
#include "support/GameRun.h"

namespace {

using platform::GameObject;
using testing_support::GameRun;

constexpr const char* kLevel = "Levels/Level7";
constexpr const char* kRiders[] = {"Levels/Level7/cRaceAiPlayer1", "Levels/Level7/cRaceAiPlayer2"};
constexpr const char* kBike = "Levels/Level7/rigid_bike";
// Cover 3 s, intro 6 s, the start cutscene 19.3 s.
constexpr double kGreen = 3 + 6 + 19.3;

// The shipped gameplay scene at level index 6, the bicycle race, with an input script.
GameRun bicycleRace(const std::string& input = "") {
  return GameRun(2, {app::parsePreset("SelectedLevel=int:6")}, input);
}

// Nobody rides: the start light turns green, both riders set off, ride the course, stop on the
// finish line in turn and idle there, and the level is lost to them.
TEST(BicycleRaceLevel, RidersWhoAreNotChallengedWinTheRace) {
  GameRun run = bicycleRace();
  run.until(kGreen + 0.5);
  EXPECT_TRUE(run.object(kLevel).activeSelf());
  EXPECT_TRUE(run.object("Canvas/CycleControl").activeInHierarchy());
  EXPECT_FALSE(run.object("Levels/Level7/StartGate").activeSelf()) << "the gate opens on green";
  EXPECT_TRUE(run.object("Levels/Level7/Canvas/ReverseButton").activeSelf());
  for (const char* rider : kRiders) {
    EXPECT_TRUE(run.object(rider).getComponent<platform::PathFollower>()->enabled()) << rider;
    EXPECT_EQ(run.object(rider).child(0).getComponent<platform::Animator>()->currentState(), "race") << rider;
  }

  run.until(kGreen + 60);
  auto& line = *run.object("Levels/Level7/Finish").getComponent<opponentrace>();
  EXPECT_EQ(line.positioncount, 2);
  for (const char* rider : kRiders) {
    GameObject& o = run.object(rider);
    EXPECT_NEAR(o.transform().position().x, 140, 2) << rider << " stopped on the line";
    EXPECT_TRUE(o.getComponent<platform::Rigidbody>()->isKinematic);
    EXPECT_EQ(o.child(0).getComponent<platform::Animator>()->currentState(), "idel");
  }
  EXPECT_GE(run.frameOf("prefs set positionsecond int 2"), 0) << "both passed the split marker";
  EXPECT_TRUE(run.object("Levels/Level7/Course/Split/Behind").activeSelf());
  EXPECT_FALSE(run.object("Levels/Level7/Course/Split/Lead").activeSelf());
  EXPECT_LT(run.object(kBike).transform().position().z, -9) << "the player's bicycle never left the start";
  EXPECT_EQ(run.count("call levelFail_CompleteStatusEvent"), 0) << "the player has not crossed the line";
  EXPECT_EQ(run.count("fault"), 0);
}

// Pedalling before the green light runs the bicycle into the start gate; it is held there until
// the gate opens, and the riders' race starts with the controls at the same moment.
TEST(BicycleRaceLevel, TheStartGateHoldsAnEarlyRiderUntilGreen) {
  GameRun run = bicycleRace("{\"at\":10,\"axis\":\"Vertical\",\"value\":1}\n");
  run.until(kGreen - 0.5);
  EXPECT_LT(run.object(kBike).transform().position().z, -9.4);
  EXPECT_FALSE(run.object("Canvas/CycleControl").activeInHierarchy());
  EXPECT_FALSE(run.object(kRiders[0]).getComponent<platform::PathFollower>()->enabled());
  run.until(kGreen + 3);
  EXPECT_GT(run.object(kBike).transform().position().z, -7) << "away once the gate is open";
  EXPECT_EQ(run.count("fault"), 0);
}

}  // namespace
