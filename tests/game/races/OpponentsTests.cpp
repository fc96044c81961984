/*
 * Plays a foot race with a chosen number of opponents already over the line, then checks what the
 * finish line shows, stages and reports for the player. The opponents run first and are counted by
 * the line; the player is put on it afterwards, and the expected events are timed in frames from
 * the moment the banner appears. Each combination of level and place builds its own race.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "RaceCourse.h"
#include "game/races/opponents.h"

using namespace racetest;

namespace {

// A race whose finish line is `opponents`, with `count` opponents in lanes 0.. and the player.
struct FootRace : RaceCourse {
  // The base class runs the scene to 0.5 s and creates the root object first, which finishLine
  // needs as parent for what it makes. The four fields set in the body are those finishLine leaves
  // unset.
  FootRace(int level, int count) : RaceCourse(level), line(finishLine<opponents>()) {
    line.swimbutton = make("SwimButton");
    line.allobject = make("All");
    line.thirdPcamera = make("ThirdPersonCamera");
    line.finalObject = make("Final");
    // Lanes are 3 m apart, so even a sixth opponent at x = 15 meets the volume, which reaches 20 m
    // to each side.
    for (int i = 0; i < count; ++i) field.push_back(&opponent(i, 10));
    runner = &player();
    for (GameObject* o : field) start(*o);
  }
  opponents& line;
  std::vector<GameObject*> field;
  GameObject* runner = nullptr;
};

// The player's place decides the outcome: how many opponents are in when the player crosses.
struct Place {
  int ahead;
  enum Outcome { First, Second, Lost, Nothing } outcome;
};
// GoogleTest finds this by name when it prints a parameter; without it a failure would show the
// raw bytes of the struct.
void PrintTo(const Place& p, std::ostream* os) { *os << p.ahead << " ahead"; }

class Finishing : public ::testing::TestWithParam<std::tuple<int, Place>> {};

TEST_P(Finishing, ThePlayersPlaceShowsItsBannerStagesThePodiumAndReportsInTime) {
  auto [level, place] = GetParam();
  FootRace race(level, place.ahead);
  race.run.until(0.5 + 3.5);  // every opponent has crossed at about 2 s
  ASSERT_EQ(race.line.positioncount, place.ahead);
  EXPECT_EQ(race.run.count("log ww"), 2 * place.ahead) << "once per entry and once more per opponent";
  long start = race.frame();
  race.cross(*race.runner);
  // Leaves room for the last awaited event, the complete screen 15 s after the crossing.
  race.run.until(0.5 + 3.5 + 17);
  auto count = [&](const std::string& prefix) { return race.count(start, prefix); };

  EXPECT_EQ(race.line.control->transform().localScale(), Vec3(0, 0, 0));
  EXPECT_TRUE(race.line.control->activeSelf()) << "the controls vanish by scale only";
  EXPECT_FALSE(race.line.swimbutton->activeSelf());
  EXPECT_EQ(count("log ww"), 1);
  EXPECT_EQ(race.faults(), 0);
  if (place.outcome == Place::Nothing) {
    EXPECT_EQ(count("active Race/"), 1) << "no banner, overlay or podium: only the swim button goes";
    EXPECT_EQ(count("vibrate"), 0);
    EXPECT_EQ(count("call levelFail_CompleteStatusEvent"), 0);
    return;
  }

  bool lost = place.outcome == Place::Lost;
  // If no banner came, after returns -1 and crossed falls one frame before start, so the assertion
  // below ends the test before any time is measured from it.
  long crossed = start + race.after(start, lost ? "active Race/Losser true" : "active Race/Winner true");
  ASSERT_GE(crossed, start);
  EXPECT_LE(crossed - start, 3) << "the banner shows as the player meets the volume";
  auto at = [&](const std::string& event) { return race.after(crossed, event); };
  if (lost) {
    EXPECT_EQ(at("active Race/Red true"), 0);
    EXPECT_EQ(at("vibrate"), 0);
    EXPECT_EQ(at("active Race/Losser false"), frames(1));
    EXPECT_EQ(at("active Race/Red false"), frames(1));
    EXPECT_EQ(at("call levelFail_CompleteStatusEvent false"), frames(1));
    EXPECT_EQ(at("active Canvas/FailedScreen true"), frames(2)) << "the controller's own outcome";
    EXPECT_EQ(count("vibrate"), 1);
    EXPECT_EQ(count("call levelFail_CompleteStatusEvent"), 1);
    EXPECT_EQ(count("active Race/"), 5) << "the swim button, and the loser banner and the red overlay on and off";
    return;
  }

  bool first = place.outcome == Place::First;
  EXPECT_EQ(at("active Race/Winner false"), frames(1));
  EXPECT_EQ(at("active Race/Podium true"), frames(4));
  EXPECT_EQ(at("active Race/Camera true"), frames(4));
  // Here -1 means the event never came: a second place must get no green overlay. For a first
  // place it is due after 4 s, which is 240 frames at 60 a second.
  EXPECT_EQ(at("active Race/Green true"), first ? frames(4) : -1);
  EXPECT_EQ(at("vibrate"), first ? frames(4) : -1);
  EXPECT_EQ(count("vibrate"), first ? 1 : 0);
  EXPECT_EQ(at("active Race/Green false"), first ? frames(14) : -1);
  EXPECT_EQ(at("call levelFail_CompleteStatusEvent true"), frames(14));
  EXPECT_EQ(at("active Canvas/CompleteScreen true"), frames(15)) << "the controller's own outcome";
  EXPECT_EQ(count("call levelFail_CompleteStatusEvent"), 1);
  EXPECT_EQ(count("active Race/Losser"), 0);
  EXPECT_EQ(count("active Race/Red"), 0);
  // dummyP1 stands on the place the player earned and dummyP2 on the other one, so finishing
  // second swaps them. The places differ in position and turn, so a figure on the wrong one fails.
  EXPECT_TRUE(sameWorldPose(*race.line.dummyP1, race.run.object(first ? "Race/Place1" : "Race/Place2")));
  EXPECT_TRUE(sameWorldPose(*race.line.dummyP2, race.run.object(first ? "Race/Place2" : "Race/Place1")));
  EXPECT_TRUE(sameWorldPose(*race.line.dummyP3, race.run.object("Race/Place3")));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Finishing,
    ::testing::Combine(::testing::Values(3, 4, 7, 5),
                       ::testing::Values(Place{0, Place::First}, Place{1, Place::Second}, Place{2, Place::Lost},
                                         Place{3, Place::Lost}, Place{4, Place::Lost}, Place{5, Place::Lost},
                                         Place{6, Place::Nothing})),
    [](const auto& c) {
      // Test names must be unique within the suite; level 3 with nobody ahead becomes
      // Level3Ahead0.
      return "Level" + std::to_string(std::get<0>(c.param)) + "Ahead" + std::to_string(std::get<1>(c.param).ahead);
    });

}  // namespace
