#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "RaceCourse.h"
#include "game/races/opponentrace.h"
#include "game/races/opponents.h"

using namespace racetest;

namespace {

// A race whose finish line is `Line`, with `count` opponents in lanes 0.. at `speed` and the
// player. The foot-race line carries the swim button and its unread fields; the bicycle race's
// opponents carry their animated figure as their first child.
template <class Line>
struct Race : RaceCourse {
  static constexpr bool kFoot = std::is_same_v<Line, opponents>;

  Race(int level, int count, bool kinematic = true) : RaceCourse(level), line(finishLine<Line>()) {
    if constexpr (kFoot) {
      line.swimbutton = make("SwimButton");
      line.allobject = make("All");
      line.thirdPcamera = make("ThirdPersonCamera");
      line.finalObject = make("Final");
    }
    for (int i = 0; i < count; ++i) field.push_back(&opponent(i, 10 - 2.0f * static_cast<float>(i % 2), kinematic, !kFoot));
    runner = &player();
    for (GameObject* o : field) {
      figure(*o).play("run");
      start(*o);
    }
  }
  static platform::Animator& figure(const GameObject& o) { return animator(kFoot ? o : o.child(0)); }

  Line& line;
  std::vector<GameObject*> field;
  GameObject* runner = nullptr;
};

constexpr double kAllIn = 0.5 + 3.5;  // every opponent (10 or 8 m/s over 20 m) has crossed by then

// The player's place decides the outcome: how many opponents are in when the player crosses.
struct Place {
  int ahead;
  enum Outcome { First, Second, Lost } outcome;
};
void PrintTo(const Place& p, std::ostream* os) { *os << p.ahead << " ahead"; }

const auto kPlaces = ::testing::Values(Place{0, Place::First}, Place{1, Place::Second}, Place{2, Place::Lost},
                                       Place{3, Place::Lost}, Place{4, Place::Lost}, Place{5, Place::Lost},
                                       // More than any race holds: still a loss, never a player left without an outcome.
                                       Place{6, Place::Lost});

template <class Param>
std::string levelAndPlace(const ::testing::TestParamInfo<Param>& c) {
  return "Level" + std::to_string(std::get<0>(c.param)) + "Ahead" + std::to_string(std::get<1>(c.param).ahead);
}

// Banners, overlays, vibrations, podium and the report, timed from the player's crossing. The foot
// race shows its podium for 10 s, the bicycle race for 7 s.
template <class Line>
void expectOutcome(int level, Place place) {
  constexpr bool foot = Race<Line>::kFoot;
  const double podium = foot ? 10 : 7;
  Race<Line> race(level, place.ahead);
  race.run.until(kAllIn);
  ASSERT_EQ(race.line.positioncount, place.ahead);
  EXPECT_EQ(race.run.count("log ww"), (foot ? 2 : 1) * place.ahead) << "the foot race logs once more per opponent";
  long start = race.frame();
  race.cross(*race.runner);
  race.run.until(kAllIn + podium + 7);
  auto count = [&](const std::string& prefix) { return race.count(start, prefix); };

  EXPECT_EQ(race.line.control->transform().localScale(), Vec3(0, 0, 0));
  EXPECT_TRUE(race.line.control->activeSelf()) << "the controls vanish by scale only";
  if constexpr (foot) {
    EXPECT_FALSE(race.line.swimbutton->activeSelf());
  }
  EXPECT_EQ(count("log ww"), 1);
  EXPECT_EQ(race.faults(), 0);

  bool lost = place.outcome == Place::Lost;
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
    EXPECT_EQ(count("active Race/"), foot ? 5 : 4) << "the loser banner and the red overlay on and off (and the swim button)";
    EXPECT_EQ(count("active Race/Podium"), 0);
    return;
  }

  bool first = place.outcome == Place::First;
  EXPECT_EQ(at("active Race/Winner false"), frames(1));
  EXPECT_EQ(at("active Race/Podium true"), frames(4));
  EXPECT_EQ(at("active Race/Camera true"), frames(4));
  EXPECT_EQ(at("active Race/Green true"), first ? frames(4) : -1);
  EXPECT_EQ(at("vibrate"), first ? frames(4) : -1);
  EXPECT_EQ(count("vibrate"), first ? 1 : 0);
  EXPECT_EQ(at("active Race/Green false"), first ? frames(4 + podium) : -1);
  EXPECT_EQ(at("call levelFail_CompleteStatusEvent true"), frames(4 + podium));
  EXPECT_EQ(at("active Canvas/CompleteScreen true"), frames(5 + podium)) << "the controller's own outcome";
  EXPECT_EQ(count("call levelFail_CompleteStatusEvent"), 1);
  EXPECT_EQ(count("active Race/Losser"), 0);
  EXPECT_EQ(count("active Race/Red"), 0);
  EXPECT_TRUE(sameWorldPose(*race.line.dummyP1, race.run.object(first ? "Race/Place1" : "Race/Place2")));
  EXPECT_TRUE(sameWorldPose(*race.line.dummyP2, race.run.object(first ? "Race/Place2" : "Race/Place1")));
  EXPECT_TRUE(sameWorldPose(*race.line.dummyP3, race.run.object("Race/Place3")));
}

class FootFinish : public ::testing::TestWithParam<std::tuple<int, Place>> {};
class BicycleFinish : public ::testing::TestWithParam<std::tuple<int, Place>> {};

TEST_P(FootFinish, ThePlayersPlaceShowsItsBannerStagesThePodiumAndReportsInTime) {
  expectOutcome<opponents>(std::get<0>(GetParam()), std::get<1>(GetParam()));
}
TEST_P(BicycleFinish, ThePlayersPlaceShowsItsBannerStagesThePodiumAndReportsInTime) {
  expectOutcome<opponentrace>(std::get<0>(GetParam()), std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Levels, FootFinish, ::testing::Combine(::testing::Values(3, 4, 7, 5), kPlaces),
                         levelAndPlace<FootFinish::ParamType>);
// The bicycle race's line has no level of its own: level 3 shows it ignores the foot race's branches.
INSTANTIATE_TEST_SUITE_P(Levels, BicycleFinish, ::testing::Combine(::testing::Values(6, 3), kPlaces),
                         levelAndPlace<BicycleFinish::ParamType>);

// What an opponent crossing before the player does at a level: the state its figure plays, and
// whether it is held on the line (made kinematic and paused) or runs on until the player is in.
struct Arrival {
  int level;
  const char* state;
  bool held;
};
void PrintTo(const Arrival& a, std::ostream* os) { *os << "level " << a.level; }

template <class Line>
void expectArrival(const Arrival& a) {
  Race<Line> race(a.level, 2, /*kinematic=*/false);
  race.run.until(kAllIn);
  ASSERT_EQ(race.line.positioncount, 2);
  for (GameObject* o : race.field) {
    SCOPED_TRACE(o->name());
    EXPECT_EQ(race.figure(*o).currentState(), a.state);
    EXPECT_EQ(race.body(*o).isKinematic, a.held);
    EXPECT_EQ(race.follower(*o).paused(), a.held);
    if (a.held) {
      EXPECT_NEAR(race.z(*o), kLine, 1.5) << "stopped on the line at once";
    } else {
      EXPECT_GT(race.z(*o), kLine + 5) << "runs on";
    }
  }
  race.cross(*race.runner);
  race.run.until(kAllIn + 0.2);
  std::vector<float> stoppedAt;
  for (GameObject* o : race.field) {
    EXPECT_TRUE(race.follower(*o).paused()) << o->name() << " is stopped when the player is in";
    stoppedAt.push_back(race.z(*o));
  }
  race.run.until(kAllIn + 2);
  for (std::size_t i = 0; i < race.field.size(); ++i) EXPECT_FLOAT_EQ(race.z(*race.field[i]), stoppedAt[i]);
  EXPECT_EQ(race.faults(), 0);
}

class FootArrival : public ::testing::TestWithParam<Arrival> {};
class BicycleArrival : public ::testing::TestWithParam<Arrival> {};

TEST_P(FootArrival, AnOpponentAheadOfThePlayerIsCountedAndHandledByLevel) { expectArrival<opponents>(GetParam()); }
TEST_P(BicycleArrival, AnOpponentAheadOfThePlayerStopsOnTheLineAndIdles) { expectArrival<opponentrace>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Levels, FootArrival,
                         ::testing::Values(Arrival{3, "raceEnd", false}, Arrival{4, "swimidel", true},
                                           Arrival{7, "swimidel", true}, Arrival{5, "run", false},
                                           Arrival{0, "run", false}),
                         [](const auto& c) { return "Level" + std::to_string(c.param.level); });
INSTANTIATE_TEST_SUITE_P(Levels, BicycleArrival,
                         ::testing::Values(Arrival{6, "idel", true}, Arrival{3, "idel", true}, Arrival{4, "idel", true}),
                         [](const auto& c) { return "Level" + std::to_string(c.param.level); });

// A player who goes back over the line (or meets it with a second collider) is ranked once: one
// banner, one report, one reward.
template <class Line>
void expectRankedOnce() {
  Race<Line> race(6, 0);
  race.run.until(1);
  race.cross(*race.runner);
  race.run.until(1.5);
  race.runner->transform().setPosition({-3, 0, 0});
  race.run.until(2);
  race.cross(*race.runner);
  race.run.until(2 + 4 + 10 + 2);
  EXPECT_EQ(race.run.count("log ww"), 2) << "both entries are seen";
  EXPECT_EQ(race.run.count("active Race/Winner true"), 1);
  EXPECT_EQ(race.run.count("call levelFail_CompleteStatusEvent"), 1);
  EXPECT_EQ(race.run.count("vibrate"), 1);
  EXPECT_EQ(race.faults(), 0);
}

TEST(FinishLine, AFootRacerCrossingTwiceIsRankedOnce) { expectRankedOnce<opponents>(); }
TEST(FinishLine, ARiderCrossingTwiceIsRankedOnce) { expectRankedOnce<opponentrace>(); }

}  // namespace
