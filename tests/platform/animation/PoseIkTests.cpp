/*
 * Poses a five-bone skeleton built in code and checks the two-bone reach and the look-at by
 * measuring model-space positions and rotations. Both functions change the pose in place, so a
 * test assigns a new Pose wherever it needs the rest pose again. The reach has separate weights
 * for moving the foot and for turning it, and setting one to 0 isolates the other.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/PoseIk.h"

using namespace platform;

namespace {

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The tolerance bounds the distance between the points, not each component.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(glm::length(actual - expected), 0, tolerance) << actual.x << ", " << actual.y << ", " << actual.z;
}

// A hip with one leg of two 0.4 m bones hanging straight down, and a head above.
class LegPose : public testing::Test {
protected:
  LegPose() {
    // Each bone has a name, its parent's index and an offset from that parent, so the foot rests
    // at (-0.1, -0.8, 0).
    skeleton.bones = {{"Hips", -1, {}},
                      {"UpperLeg", 0, {{-0.1f, 0, 0}}},
                      {"LowerLeg", 1, {{0, -0.4f, 0}}},
                      {"Foot", 2, {{0, -0.4f, 0}}},
                      {"Head", 0, {{0, 0.6f, 0}}}};
    pose = Pose(skeleton);
  }
  float length(int a, int b) const { return glm::length(pose.modelPosition(b) - pose.modelPosition(a)); }

  Skeleton skeleton;
  Pose pose;
  const Limb leg{1, 2, 3, {0, 0, 1}};  // the knee bends forward
  const Vec3 hip{-0.1f, 0, 0};
};

TEST_F(LegPose, TheFootReachesAReachableGoalWithTheKneeForwardAndBonesKeepingTheirLengths) {
  struct Case {
    Vec3 goal;
    bool bentFirst;  // from a pose already bent, rather than straight
  } cases[] = {{{-0.1f, -0.6f, 0.2f}, false}, {{-0.3f, -0.5f, -0.1f}, false}, {{-0.1f, -0.7f, 0.1f}, true}};
  for (const Case& c : cases) {
    pose = Pose(skeleton);
    if (c.bentFirst) {
      pose.local(2).rotation = glm::angleAxis(glm::radians(40.0f), kRight);
      // Brings the model-space transforms in line with the local rotation just changed.
      pose.updateModel();
    }
    reachTwoBone(pose, leg, c.goal, 1, {}, 0);
    expectNear(pose.modelPosition(3), c.goal);
    EXPECT_NEAR(length(1, 2), 0.4f, 1e-5);
    EXPECT_NEAR(length(2, 3), 0.4f, 1e-5);
    // The knee stands in front of the line from hip to foot.
    const Vec3 line = glm::normalize(c.goal - hip), knee = pose.modelPosition(2) - hip;
    // Removing the part along the line leaves the knee's sideways offset, whose z must point
    // forward.
    EXPECT_GT((knee - glm::dot(knee, line) * line).z, 0);
  }
}

TEST_F(LegPose, AnUnreachableGoalStretchesTheLegTowardItWithoutNaN) {
  // The first two goals lie 3 m and about 2.3 m from the hip, beyond the leg's 0.8 m. The third is
  // at distance 0, where normalizing the direction would give NaN.
  for (const Vec3& goal : {Vec3{-0.1f, -3, 0}, Vec3{2, -0.1f, 1}, hip /* at the hip itself */}) {
    pose = Pose(skeleton);
    reachTwoBone(pose, leg, goal, 1, {}, 0);
    for (int b = 0; b < pose.boneCount(); ++b) ASSERT_TRUE(finite(pose.modelPosition(b))) << b;
    EXPECT_NEAR(length(1, 2), 0.4f, 1e-4);
    EXPECT_NEAR(length(2, 3), 0.4f, 1e-4);
  }
  pose = Pose(skeleton);
  const Vec3 far{2, -0.1f, 1};
  reachTwoBone(pose, leg, far, 1, {}, 0);
  expectNear(pose.modelPosition(3), hip + 0.8f * glm::normalize(far - hip), 1e-3f);
}

TEST_F(LegPose, WeightsMoveTheFootAndTurnItPartWay) {
  const Vec3 start = pose.modelPosition(3), goal{-0.1f, -0.6f, 0.2f};
  const Quat turned = glm::angleAxis(glm::radians(60.0f), kUp);
  reachTwoBone(pose, leg, goal, 0.5f, turned, 0);
  // Halfway between rest and goal is (-0.1, -0.7, 0.1).
  expectNear(pose.modelPosition(3), glm::mix(start, goal, 0.5f));

  pose = Pose(skeleton);
  reachTwoBone(pose, leg, goal, 0, turned, 0.5f);
  expectNear(pose.modelPosition(3), start);
  EXPECT_NEAR(glm::degrees(glm::angle(pose.modelRotation(3))), 30, 1e-2);
  // Starts from the foot already turned by 30 degrees; full weight must still land exactly on the
  // target rotation.
  reachTwoBone(pose, leg, goal, 0, turned, 1);
  EXPECT_NEAR(std::abs(glm::dot(pose.modelRotation(3), turned)), 1, 1e-5);
}

TEST_F(LegPose, TheHeadLooksAtItsTargetByItsWeight) {
  const Vec3 right = pose.modelPosition(4) + Vec3{2, 0, 0};
  lookAt(pose, 4, right, 1);
  expectNear(pose.modelRotation(4) * kForward, kRight);

  pose = Pose(skeleton);
  lookAt(pose, 4, right, 0.5f);
  // Half of the 90 degree turn is 45, midway between forward and right.
  expectNear(pose.modelRotation(4) * kForward, glm::normalize(Vec3{1, 0, 1}));

  pose = Pose(skeleton);
  // For a half turn the two directions do not determine an axis, so only the final direction is
  // checked.
  lookAt(pose, 4, pose.modelPosition(4) - Vec3{0, 0, 3}, 1);  // straight behind
  expectNear(pose.modelRotation(4) * kForward, -kForward);
  // The pose is not reset, so weight 0 must leave the head facing backward.
  lookAt(pose, 4, right, 0);
  expectNear(pose.modelRotation(4) * kForward, -kForward);
}

}  // namespace
