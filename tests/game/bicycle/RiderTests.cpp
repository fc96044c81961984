/*
 * Checks the rider figure: how it leans with the steering, which pose it takes at a given speed,
 * where its hands, feet and gaze go, and what happens to it in a crash. The tests force a
 * situation by writing the lean angle, the velocity or the rotation between frames, then run a few
 * frames and read the rider and its animator. Crashes are caused by rolling the bicycle to 90
 * degrees, which takes two frames to reach the ragdoll.
 */
#include <gtest/gtest.h>

#include "game/bicycle/BikeRun.h"

using namespace bike_testing;

namespace {

TEST(RiderLean, FullRightSteeringReachesOneAfterSevenFramesAtFiftyPerSecondAndStays) {
  BikeRun run(at(1, axis("Horizontal", 1)));
  run.until(1);
  // The frame that receives the input already counts as the first, and each frame adds 0.16.
  EXPECT_NEAR(run.rider().bikerLeanAngle, 0.16f, 1e-5f);
  run.frames(5);
  // Six frames make 6 * 0.16 = 0.96; the seventh would reach 1.12 and is cut to 1.
  EXPECT_NEAR(run.rider().bikerLeanAngle, 0.96f, 1e-5f);
  run.frames(1);
  EXPECT_FLOAT_EQ(run.rider().bikerLeanAngle, 1);
  run.frames(10);
  EXPECT_FLOAT_EQ(run.rider().bikerLeanAngle, 1);
  EXPECT_FLOAT_EQ(run.animator().getFloat("lean"), 1);
}

TEST(RiderLean, TheComebackOvershootsAndSwingsBackInOneFrame) {
  BikeRun run;
  run.until(1);
  // Smaller than one comeback step of 0.12, so the step has to cross zero.
  run.rider().bikerLeanAngle = 0.05f;
  run.frames(1);
  EXPECT_NEAR(run.rider().bikerLeanAngle, 0.05f, 1e-6f) << "-0.12 to -0.07, then +0.12 back";
}

// A speed and direction with the layer weights, playback speed and foot weights they should
// produce; kmh is turned into metres a second by dividing by 3.6.
struct Pose {
  const char* name;
  float kmh;
  bool reverse;
  float lowSpeedLayer, reverseLayer, playback, rightFoot, leftFoot;
};

class PoseBySpeed : public ::testing::TestWithParam<Pose> {};

TEST_P(PoseBySpeed, PicksLayersPlaybackAndFeet) {
  const Pose& p = GetParam();
  BikeRun run;
  run.until(1);
  run.bike().isReverseOn = p.reverse;
  for (int i = 0; i < 3; ++i) {
    // Written again before each frame, because the physics step is free to change the velocity.
    run.body().setVelocity({0, 0, p.kmh / 3.6f});
    run.frames(1);
  }
  platform::Animator& a = run.animator();
  EXPECT_NEAR(a.getLayerWeight(biker_logic_animator::kLowSpeedLayer), p.lowSpeedLayer, 1e-4f);
  EXPECT_FLOAT_EQ(a.getLayerWeight(biker_logic_animator::kReverseLayer), p.reverseLayer);
  EXPECT_NEAR(a.speed, p.playback, 1e-4f);
  // The parameter follows the playback speed in reverse and stays 0 when riding forward.
  EXPECT_NEAR(a.getFloat("reverseSpeed"), p.reverse ? p.playback : 0, 1e-4f);
  EXPECT_FLOAT_EQ(run.rider().IK_rightLegWeight, p.rightFoot);
  EXPECT_EQ(run.rider().IK_leftLegWeight, p.leftFoot);
}

// Going forward at 3 km/h, the low speed layer still has weight 0.4 and the right foot is off its
// target; at 6 the weight is gone and both feet are on. In reverse, halving the speed from 3 to
// 1.5 halves the playback from 1 to 0.5.
INSTANTIATE_TEST_SUITE_P(Speeds, PoseBySpeed,
                         ::testing::Values(Pose{"SlowForward", 3, false, 0.4f, 0, 1, 0, 1},
                                           Pose{"Riding", 6, false, 0, 0, 1, 1, 1},
                                           Pose{"ReverseAtThree", 3, true, 0, 1, 1, 0, 0},
                                           Pose{"ReverseAtOneAndAHalf", 1.5f, true, 0, 1, 0.5f, 0, 0}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(RiderIk, HandsAndFeetReachTheirTargetsAndTheHeadLooksAtTheCamera) {
  BikeRun run;
  run.until(0.5);
  platform::Animator& a = run.animator();
  // Read as a world position after the last frame, so it can be compared with the hand's goal
  // directly.
  auto grip = run.object("rigid_bike/steering/grip_right").transform().position();
  EXPECT_FLOAT_EQ(a.ikGoal(platform::IkGoal::RightHand).positionWeight, 1);
  EXPECT_NEAR(glm::distance(a.ikGoal(platform::IkGoal::RightHand).position, grip), 0, 1e-4f);
  EXPECT_FLOAT_EQ(a.ikGoal(platform::IkGoal::RightFoot).positionWeight, 0) << "standing: the right foot is down";
  EXPECT_FLOAT_EQ(a.ikGoal(platform::IkGoal::LeftFoot).positionWeight, 1);
  EXPECT_FLOAT_EQ(a.lookAt().weight, 0.35f);
  EXPECT_NEAR(glm::distance(a.lookAt().position, run.object("CameraRig/BackCamera").transform().position()), 0, 1e-3f);
}

TEST(RiderCrash, InTheRaceLevelHidesTheOutfitAtOnceAndTheOtherFiguresFiveSecondsLater) {
  // Level 6 is stored before the scene starts, which brings in the outfit and the extra figures
  // checked here.
  BikeRun run("", 0.02f, 50, {app::parsePreset("SelectedLevel=int:6")});
  run.until(1);
  run.body().setRotation(platform::quatFromEuler({0, 0, 90}));
  // The rider launches the ragdoll after the bicycle has crashed, hence a second frame.
  run.frames(2);
  ASSERT_TRUE(run.rider().ragdollLaunched);
  for (const char* piece : {"raceCap", "glasses", "leftPad", "rightPad", "leftGlove", "rightGlove"})
    EXPECT_FALSE(run.object(std::string("rigid_bike/char_anim/root/Hips/") + piece).activeSelf()) << piece;
  // The figures outlast the outfit, which is already hidden at this point.
  EXPECT_TRUE(run.object("RaceFigures/dummyplayer1").activeSelf());
  // The failed screen slows time after 3 s; the wait is in scaled time.
  auto untilScaled = [&](double seconds) {
    while (run.world().time().time() < seconds) run.frames(1);
  };
  // The crash comes just after 1 s, so the five seconds end just after 6 s: at 5.9 the figures
  // still stand and at 6.1 they are gone.
  untilScaled(5.9);
  EXPECT_TRUE(run.object("RaceFigures/dummyPlayer2").activeSelf());
  untilScaled(6.1);
  EXPECT_FALSE(run.object("RaceFigures/dummyplayer1").activeSelf());
  EXPECT_FALSE(run.object("RaceFigures/dummyPlayer2").activeSelf());
}

TEST(RiderCrash, ARestartRemovesTheRagdollCopy) {
  // The restart key comes a second after the crash, when the copy already exists.
  BikeRun run(at(2, vkey("R", true)) + at(2.04, vkey("R", false)));
  run.until(1);
  run.body().setRotation(platform::quatFromEuler({0, 0, 90}));
  run.frames(2);
  ASSERT_NE(run.world().find("char_ragDoll(Clone)"), nullptr);
  run.until(2.1);
  EXPECT_EQ(run.world().find("char_ragDoll(Clone)"), nullptr);
  // Cleared along with the copy, so the rider no longer counts as launched.
  EXPECT_FALSE(run.rider().ragdollLaunched);
}

}  // namespace
