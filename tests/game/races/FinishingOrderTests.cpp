#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "RaceCourse.h"
#include "game/races/SetPlayerFinalPosition.h"
#include "game/races/SetPlayerfinalPositionl7.h"

using namespace racetest;

namespace {

// A finishing-order marker across the lanes at the line, with its two signs, two opponents (the
// first expected to arrive in lane 0, the second in lane 1) and the player.
template <class Marker>
struct Course : RaceCourse {
  static constexpr bool kStopsFigures = std::is_same_v<Marker, SetPlayerFinalPosition>;

  // `firstSpeed` and `secondSpeed` are the speeds of the expected first and second opponents.
  Course(float firstSpeed, float secondSpeed)
      : RaceCourse(6), marker(volume("Marker").addComponent<Marker>()), first(opponent(0, firstSpeed)),
        second(opponent(1, secondSpeed)), runner(player()) {
    marker.no = make("First", false);
    marker.ns = make("Behind", false);
    if constexpr (kStopsFigures) {
      marker.opp1 = first;
      marker.opp2 = second;
    }
  }
  int storedPlaces() const { return run.count("prefs set positionsecond"); }
  bool stored(int place) const { return run.frameOf("prefs set positionsecond int " + std::to_string(place)) >= 0; }

  Marker& marker;
  GameObject& first;
  GameObject& second;
  GameObject& runner;
};

template <class Marker>
class FinishingOrder : public ::testing::Test {};
using Markers = ::testing::Types<SetPlayerFinalPosition, SetPlayerfinalPositionl7>;
TYPED_TEST_SUITE(FinishingOrder, Markers);

// The expected second opponent arrives first: the count of arrivals, not who arrived, picks the
// figure whose animation stops at the marker that stops figures.
TYPED_TEST(FinishingOrder, OpponentsStoreTheirPlacesAndShowTheSignBehind) {
  Course<TypeParam> course(8, 10);
  course.start(course.first);
  course.start(course.second);
  course.run.until(0.5 + 2.2);  // the 10 m/s opponent is in, the 8 m/s one not yet
  EXPECT_EQ(course.storedPlaces(), 1);
  EXPECT_TRUE(course.stored(1));
  EXPECT_EQ(course.marker.number, 2);
  EXPECT_TRUE(course.marker.ns->activeSelf());
  EXPECT_EQ(course.animator(course.first).enabled(), !Course<TypeParam>::kStopsFigures);
  EXPECT_TRUE(course.animator(course.second).enabled());

  course.run.until(0.5 + 3);
  EXPECT_EQ(course.storedPlaces(), 2);
  EXPECT_TRUE(course.stored(2));
  EXPECT_EQ(course.marker.number, 3);
  EXPECT_EQ(course.animator(course.second).enabled(), !Course<TypeParam>::kStopsFigures);

  course.cross(course.runner);
  course.run.until(0.5 + 3.5);
  EXPECT_FALSE(course.marker.no->activeSelf()) << "a player behind the opponents shows nothing here";
  EXPECT_EQ(course.storedPlaces(), 2);
  EXPECT_EQ(course.faults(), 0);
}

TYPED_TEST(FinishingOrder, APlayerAheadOfEveryOpponentShowsTheFirstPlaceSign) {
  Course<TypeParam> course(10, 8);
  course.cross(course.runner);
  course.run.until(0.7);
  EXPECT_TRUE(course.marker.no->activeSelf());
  EXPECT_FALSE(course.marker.ns->activeSelf());
  EXPECT_EQ(course.storedPlaces(), 0);

  course.start(course.first);
  course.run.until(0.7 + 2.2);
  EXPECT_TRUE(course.stored(1)) << "an opponent behind the player still takes place 1 here";
  EXPECT_TRUE(course.marker.ns->activeSelf());
  EXPECT_EQ(course.faults(), 0);
}

}  // namespace
