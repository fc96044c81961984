/*
 * Tests the hop, the flips and holds, the pedal crank and the sway of the rider's body. Keys start
 * a stunt at a scripted second, and the tests then look just before and just after its expected
 * end. While a stunt is on, the crash test is suspended, so the flip test keeps the bicycle at a
 * crashing tilt throughout.
 */
#include <gtest/gtest.h>

#include "game/bicycle/BikeRun.h"

using namespace bike_testing;

namespace {

TEST(Hop, InTheAirIsRefusedWithItsLogLineAndNoPush) {
  BikeRun run(at(1, vkey("Space", true)));
  // Stops one frame before the key, so that the bicycle is already in the air when the hop is
  // asked for.
  run.until(0.98);
  run.body().setPosition({0, 6, -11});
  run.body().setVelocity({0, 0, 0});
  run.frames(1);
  EXPECT_TRUE(run.logged("key pressed!"));
  EXPECT_TRUE(run.logged("Can't Jump - Not Grounded"));
  EXPECT_FALSE(run.logged("grounded!"));
  run.frames(2);
  EXPECT_LT(run.body().velocity().y, 0) << "falling, not pushed up";
}

TEST(Hop, OnTheGroundLiftsTheBicycle) {
  BikeRun run(at(1, vkey("Space", true)));
  run.until(1.04);
  EXPECT_TRUE(run.logged("grounded!"));
  EXPECT_FALSE(run.logged("Can't Jump - Not Grounded"));
  EXPECT_GT(run.body().velocity().y, 1);
}

// Keeps the bicycle tilted into the roll crash band before every step.
void holdTilted(BikeRun& run, double until) {
  // The small margin keeps a rounding error in the summed frame times from running one frame too
  // many.
  while (run.world().time().realtime() < until - 1e-9) {
    run.body().setRotation(platform::quatFromEuler({0, 0, 60}));
    run.body().setAngularVelocity({0, 0, 0});
    run.frames(1);
  }
}

TEST(BackFlip, SuspendsTheCrashTestForItsOneAndSevenTenthSeconds) {
  BikeRun run(at(1, vkey("N", true)));
  run.until(1);
  EXPECT_TRUE(run.pedals().stuntIsOn);
  // The flip runs from 1 to 2.7 s, so 2.68 is its last frame and 2.74 is safely past it.
  holdTilted(run, 2.68);
  EXPECT_FALSE(run.bike().crashed);
  EXPECT_TRUE(run.pedals().stuntIsOn);
  holdTilted(run, 2.74);
  EXPECT_FALSE(run.pedals().stuntIsOn);
  EXPECT_TRUE(run.bike().crashed) << "the same tilt after the flip";
}

TEST(FlagHold, LastsHalfASecondUnlessAFlipKeepsIt) {
  BikeRun alone(at(1, vkey("Slash", true)));
  alone.until(1.48);
  EXPECT_TRUE(alone.pedals().stuntIsOn);
  alone.until(1.54);
  EXPECT_FALSE(alone.pedals().stuntIsOn);

  BikeRun duringTurn(at(1, vkey("M", true)) + at(1.2, vkey("Slash", true)));
  // The flag hold alone would end at 1.2 + 0.5 = 1.7 s, so at 1.8 s just the half turn can keep
  // the stunt on.
  duringTurn.until(1.8);
  EXPECT_TRUE(duringTurn.pedals().stuntIsOn) << "the half turn runs until 2.2 s";
  duringTurn.until(2.24);
  EXPECT_FALSE(duringTurn.pedals().stuntIsOn);
}

TEST(Crank, TurnsOnlyWhilePedallingOrCoastingOnItsEnergy) {
  // Braking from a standstill gives the crank neither drive nor stored energy, so its rotation
  // stays at zero.
  BikeRun run(at(1, axis("Vertical", -1)));
  run.until(2);
  EXPECT_FLOAT_EQ(run.pedals().energy, 0);
  EXPECT_NEAR(glm::angle(run.object("rigid_bike/bicycle_pedals").transform().localRotation()), 0, 1e-3f);
}

TEST(RiderSway, FullRightSteeringMovesTheRiderBodyATenthRight) {
  BikeRun run(at(1, axis("Horizontal", 1)));
  run.until(1.1);
  EXPECT_FLOAT_EQ(run.object("rigid_bike/char_anim/root/Hips").transform().localPosition().x, 0.1f);
}

}  // namespace
