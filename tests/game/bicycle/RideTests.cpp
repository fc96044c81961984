/*
 * Plays one long scripted ride and checks it at stations along the way: straight, turn, skid,
 * stop, restart and crash. The stations share a single run and must stay in order, since each
 * continues from the state the last one left. The ride is repeated with two combinations of
 * physics step and frame rate, so the limits are wide enough for both. The last part follows the
 * crash from the ragdoll to the delayed report of the failed level.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/bicycle/BikeRun.h"
#include "platform/core/Renderer.h"

using namespace bike_testing;

namespace {

// Pedal straight, turn right, skid on the rear brake, stop on the front brake, restart at the start
// point and ride into the bar across the road at z = 40.
std::string rideScript() {
  // Key X brakes the rear wheel from 8.5 to 10.5 s, and the negative axis takes over until 12.5 s.
  // R together with RightShift at 14 s asks for the full restart, which leaves a second of rest
  // before pedalling begins again at 15 s.
  return at(1, axis("Vertical", 1)) + at(5, axis("Horizontal", 0.4f)) + at(8, axis("Horizontal", 0)) +
         at(8.5, vkey("X", true)) + at(10.5, vkey("X", false)) + at(10.5, axis("Vertical", -1)) +
         at(12.5, axis("Vertical", 0)) + at(14, vkey("R", true)) + at(14, vkey("RightShift", true)) +
         at(14.1, vkey("R", false)) + at(14.1, vkey("RightShift", false)) + at(15, axis("Vertical", 1));
}

// Looks at active root objects alone, so a mark that has been switched off no longer counts.
std::vector<platform::GameObject*> skidMarksOf(platform::World& world) {
  std::vector<platform::GameObject*> marks;
  for (auto& root : world.roots())
    if (root->name() == "skidMark(Clone)" && root->activeSelf()) marks.push_back(root.get());
  return marks;
}

struct Step {
  const char* name;
  float fixedStep;
  double fps;
};

class ScriptedRide : public ::testing::TestWithParam<Step> {
protected:
  ScriptedRide() : run(rideScript(), GetParam().fixedStep, GetParam().fps) {}
  // The largest tilt from upright, roll or pitch, over the frames until `seconds`.
  float maxTiltUntil(double seconds) {
    // Takes one sample per frame from the current time on, so a test must first run to the start
    // of the stretch it wants to measure.
    float worst = 0;
    while (run.world().time().realtime() < seconds) {
      run.frames(1);
      worst = std::max({worst, BikeRun::tilt(run.roll()), BikeRun::tilt(run.pitch())});
    }
    return worst;
  }
  BikeRun run;
};

TEST_P(ScriptedRide, PedalsTurnsSkidsBrakesAndCrashesIntoTheBar) {
  // The first half second of pedalling is left out of the tilt measurement.
  run.until(1.5);
  EXPECT_LT(maxTiltUntil(5), 15) << "riding straight it stays upright";
  EXPECT_GT(run.bike().bikeSpeed, 12);
  EXPECT_LT(run.bike().bikeSpeed, 35);

  // Kept so that the turn is measured against the heading at 5 s: steering right raises the yaw,
  // and three seconds must add more than 45 degrees.
  float yawBefore = run.object("rigid_bike").transform().eulerAngles().y;
  EXPECT_LT(maxTiltUntil(8), 45) << "leaning into the turn";
  EXPECT_GT(run.object("rigid_bike").transform().eulerAngles().y - yawBefore, 45);

  // Still 0.1 s before the rear brake is let go, so the wheel is sliding and its sideways grip is
  // low.
  run.until(10.4);
  EXPECT_LT(run.bike().coll_rearWheel->sidewaysFriction.stiffness, 0.5f);
  EXPECT_GT(run.count("sound rigid_bike play"), 0);
  auto marks = skidMarksOf(run.world());
  // Must hold before front() is used below, because front() on an empty vector is undefined.
  ASSERT_FALSE(marks.empty());
  EXPECT_LT(marks.front()->getComponent<platform::Renderer>()->color.a, 0.8f) << "fading";

  run.until(12.5);
  EXPECT_FLOAT_EQ(run.bike().bikeSpeed, 0);
  EXPECT_FALSE(run.bike().crashed);
  // The restart brings the bicycle back to x = 0, z = -11, and it waits there until 15 s.
  run.until(14.5);
  platform::Vec3 start = run.object("rigid_bike").transform().position();
  EXPECT_NEAR(start.x, 0, 0.05f);
  EXPECT_NEAR(start.z, -11, 0.05f);
  run.until(15.6);
  EXPECT_TRUE(skidMarksOf(run.world()).empty()) << "each mark lives 3 s";

  while (!run.bike().crashed && run.world().time().realtime() < 30) run.frames(1);
  // The loop above gives up at 30 s, so a ride that misses the bar fails here instead of running
  // on forever.
  ASSERT_TRUE(run.bike().crashed);
  EXPECT_NEAR(run.object("rigid_bike").transform().position().z, 40, 1.5f);
  // The ragdoll and the changes on the canvas are looked for one frame after the crash flag.
  run.frames(1);
  EXPECT_NE(run.world().find("char_ragDoll(Clone)"), nullptr);
  EXPECT_FALSE(run.object("rigid_bike/char_anim/root").activeSelf());
  EXPECT_EQ(run.object("Canvas/CycleControls").transform().localScale(), platform::Vec3(0, 0, 0));
  EXPECT_TRUE(run.object("Canvas/RedPanel").activeSelf());
  // The vibration marks the crash in the record, which gives a frame number to measure the report
  // from.
  long crashFrame = run.run->frameOf("vibrate");
  run.until(run.world().time().realtime() + 2.1);
  EXPECT_FALSE(run.object("Canvas/RedPanel").activeSelf());
  long reportFrame = run.run->frameOf("call levelFail_CompleteStatusEvent false");
  ASSERT_GT(reportFrame, 0);
  // Two seconds are 100 frames at 50 a second and 120 at 60; the tolerance of 0.05 s allows two or
  // three frames either way.
  EXPECT_NEAR(static_cast<double>(reportFrame - crashFrame) / GetParam().fps, 2, 0.05);
  EXPECT_EQ(run.world().faultCount(), 0);
}

// The second case has a step about twice as long as its frame, so some frames pass without a
// physics step.
INSTANTIATE_TEST_SUITE_P(Steps, ScriptedRide,
                         ::testing::Values(Step{"DefaultStep", 0.02f, 50}, Step{"GameStep", 0.0334f, 60}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
