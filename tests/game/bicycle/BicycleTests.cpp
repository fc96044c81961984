/*
 * Drives the bicycle through scripted keys and axes in a BikeRun scene and checks the state left
 * on the hub, the wheels and the rigid body. Input goes from script line to hub and from there to
 * the physics step, so most tests run to a moment just before or after a scripted time and then
 * read the result. Some tests set the body's pose by hand between frames, because the next step
 * reads it and decides on a crash or a restart. The speed rounding and the steering curve are
 * checked without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/bicycle/BikeRun.h"
#include "platform/core/Math.h"

using namespace bike_testing;

namespace {

// One scripted input with the hub value it should give; fullPedalling stands for both the log line
// and the stiffer rear spring.
struct PedalInput {
  const char* name;
  std::string script;
  float vertical;
  bool fullPedalling;
};

class Pedalling : public ::testing::TestWithParam<PedalInput> {};

// Only key 2 reaches full pedalling: the axis tops out just under it.
TEST_P(Pedalling, OnlyKeyTwoReachesFullPedallingWithItsLogAndStiffRearSpring) {
  BikeRun run(GetParam().script);
  // The input arrives at 1 s, which leaves half a second for the hub, the log and the spring to
  // follow.
  run.until(1.5);
  EXPECT_FLOAT_EQ(run.hub().Vertical, GetParam().vertical);
  EXPECT_EQ(run.logged("jumping from here"), GetParam().fullPedalling);
  EXPECT_EQ(run.bike().coll_rearWheel->suspensionSpring.spring, GetParam().fullPedalling ? 200000.0f : 35000.0f);
}

// A forward axis of 1 is divided by 1.112 and gives about 0.899, while -0.7 arrives unchanged. The
// key writes exactly 1, the one value here that counts as full pedalling.
INSTANTIATE_TEST_SUITE_P(Inputs, Pedalling,
                         ::testing::Values(PedalInput{"FullForwardAxis", at(1, axis("Vertical", 1)), 1 / 1.112f, false},
                                           PedalInput{"BackwardAxisUnscaled", at(1, axis("Vertical", -0.7f)), -0.7f, false},
                                           PedalInput{"KeyTwo", at(1, vkey("2", true)), 1, true}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(ReverseRequest, IsHonouredOnlyAtStandstill) {
  // The key is held for 0.02 s, a single frame at 50 frames a second, so the request has one
  // chance to be taken.
  BikeRun standing(at(3, vkey("C", true)) + at(3.02, vkey("C", false)));
  standing.until(2.9);
  ASSERT_FLOAT_EQ(standing.bike().bikeSpeed, 0);
  standing.until(3.2);
  EXPECT_TRUE(standing.bike().isReverseOn);

  // Pedalling from 0.5 s has the bicycle above 5 when the same short press comes at 4 s.
  BikeRun riding(at(0.5, axis("Vertical", 1)) + at(4, vkey("C", true)) + at(4.02, vkey("C", false)));
  riding.until(3.9);
  ASSERT_GT(riding.bike().bikeSpeed, 5);
  riding.until(4.2);
  EXPECT_FALSE(riding.bike().isReverseOn) << "a request that finds the bicycle moving is lost";
}

// A speed and its expected reading in tenths.
struct Rounding {
  float kmh, shown;
};

class SpeedRounding : public ::testing::TestWithParam<Rounding> {};

TEST_P(SpeedRounding, KeepsTenthsAndRoundsHalvesToEven) {
  EXPECT_FLOAT_EQ(bicycle_code::roundedKmh(GetParam().kmh), GetParam().shown);
}

// The first three are exact in binary and so are true ties in tenths: 2.5 goes to 2, 7.5 to 8 and
// 12.5 to 12. Since 2.6 is no tie, it simply goes up to 3.
INSTANTIATE_TEST_SUITE_P(Halves, SpeedRounding,
                         ::testing::Values(Rounding{0.25f, 0.2f}, Rounding{0.75f, 0.8f}, Rounding{1.25f, 1.2f},
                                           Rounding{0.26f, 0.3f}, Rounding{0.0f, 0.0f}));

TEST(SteeringLimit, FallsFromTwentyDegreesAtRestToOneFromOneHundredKmh) {
  bicycle_code fresh;
  // The expected limit is a smooth step from 20 down to 1. At 50 km/h t is 0.5, the bracket is
  // 0.75 - 0.25 = 0.5 and the limit is 20 - 9.5 = 10.5. At 140 t is held at 1, so the limit stays
  // at 1.
  for (float kmh : {0.0f, 25.0f, 50.0f, 75.0f, 100.0f, 140.0f}) {
    float t = std::min(kmh / 100, 1.0f);
    EXPECT_NEAR(fresh.wheelbarRestrictCurve.evaluate(kmh), 20 - 19 * (3 * t * t - 2 * t * t * t), 1e-4f) << kmh;
  }

  // At rest the limit is the full 20 degrees, so half steering to the left gives -0.5 * 20 = -10.
  BikeRun run(at(3, axis("Horizontal", -0.5f)));
  run.until(3.5);
  ASSERT_FLOAT_EQ(run.bike().bikeSpeed, 0);
  EXPECT_FLOAT_EQ(run.bike().tempMaxWheelAngle, 20);
  EXPECT_FLOAT_EQ(run.bike().coll_frontWheel->steerAngle, -10);
}

TEST(CrashBands, TiltingIntoEitherBandCrashesAndLiftsTheMassCentre) {
  // A roll of 300 is 60 degrees to the other side, and the last case pitches instead of rolling.
  // Each tilt gets a new run, since a crash would carry over into the next case.
  for (platform::Vec3 tilt : {platform::Vec3(0, 0, 60), platform::Vec3(0, 0, 300), platform::Vec3(70, 0, 0)}) {
    BikeRun run;
    run.until(1);
    ASSERT_FALSE(run.bike().crashed);
    run.body().setRotation(platform::quatFromEuler(tilt));
    run.frames(1);
    EXPECT_TRUE(run.bike().crashed) << tilt.x << " " << tilt.z;
    EXPECT_FLOAT_EQ(run.body().centerOfMass().y, 0.5f);
  }
}

TEST(CrashBands, ATiltBetweenTheBandsRides) {
  BikeRun run;
  run.until(1);
  // 40 degrees of roll stays below the 60 that crashes in the test above.
  run.body().setRotation(platform::quatFromEuler({0, 0, 40}));
  run.frames(1);
  EXPECT_FALSE(run.bike().crashed);
}

// Full restarts add RightShift to the R key; the others press R alone.
struct Restart {
  const char* name;
  bool full;
};

class Restarting : public ::testing::TestWithParam<Restart> {};

TEST_P(Restarting, PutsTheBicycleUprightAndStill) {
  bool full = GetParam().full;
  BikeRun run(at(2, vkey("R", true)) + (full ? at(2, vkey("RightShift", true)) : "") + at(2.02, vkey("R", false)) +
              (full ? at(2.02, vkey("RightShift", false)) : ""));
  run.until(2);  // the hub has the request; the next step acts on it
  platform::Vec3 before{5, 0.6f, 3};
  run.body().setPosition(before);
  // The yaw of 90 turns the bicycle towards +x, which a restart in place must keep, while the roll
  // of 30 and the sideways speed must go.
  run.body().setRotation(platform::quatFromEuler({0, 90, 30}));
  run.body().setVelocity({2, 0, 0});
  run.frames(1);

  // A full restart ignores the old place and goes to the start point. A restart in place only
  // lifts the bicycle by 0.1, here from 0.6 to 0.7.
  platform::Vec3 expected = GetParam().full ? platform::Vec3(0, 1.1f, -11) : before + platform::Vec3(0, 0.1f, 0);
  platform::Vec3 p = run.object("rigid_bike").transform().position();
  EXPECT_NEAR(p.x, expected.x, 1e-3f);
  EXPECT_NEAR(p.y, expected.y, 0.01f) << "one step of falling after the restart";
  EXPECT_NEAR(p.z, expected.z, 1e-3f);
  platform::Vec3 forward = run.object("rigid_bike").transform().forward();
  platform::Vec3 heading = GetParam().full ? platform::kForward : platform::kRight;
  EXPECT_NEAR(glm::dot(forward, heading), 1, 1e-4f);
  EXPECT_NEAR(run.object("rigid_bike").transform().up().y, 1, 1e-4f);
  // The limit is not zero because the same frame already lets the bicycle fall: at 9.81 m/s² a
  // 0.02 s step adds about 0.2 m/s.
  EXPECT_LT(glm::length(run.body().velocity()), 0.25f);
  EXPECT_FALSE(run.bike().crashed);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Restarting,
                         ::testing::Values(Restart{"AtTheStartPoint", true}, Restart{"WhereItStands", false}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(Restarting, ClearsACrash) {
  BikeRun run(at(1.5, vkey("R", true)) + at(1.52, vkey("R", false)));
  run.until(1);
  run.body().setRotation(platform::quatFromEuler({0, 0, 90}));
  run.frames(1);
  ASSERT_TRUE(run.bike().crashed);
  // Restarting has to undo the crash flag as well as the raised mass centre, which returns from
  // 0.5 to -0.6.
  run.until(1.52);
  EXPECT_FALSE(run.bike().crashed);
  EXPECT_FLOAT_EQ(run.body().centerOfMass().y, -0.6f);
}

}  // namespace
