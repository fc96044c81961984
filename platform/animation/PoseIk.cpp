#include "platform/animation/PoseIk.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kTiny = 1e-6f;

float angleBetween(const Vec3& a, const Vec3& b) {
  return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

// The interior angle facing side `opposite` in a triangle of sides `a`, `b` and `opposite`.
float triangleAngle(float a, float b, float opposite) {
  return std::acos(std::clamp((a * a + b * b - opposite * opposite) / (2 * a * b), -1.0f, 1.0f));
}

// The rotation turning direction `from` onto `to` (both unit length) by the shorter way.
Quat rotationBetween(const Vec3& from, const Vec3& to) {
  const float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
  Vec3 axis = glm::cross(from, to);
  if (glm::length(axis) < kTiny) {
    if (cosine > 0) return Quat{1, 0, 0, 0};
    axis = std::abs(from.y) < 0.9f ? glm::cross(from, kUp) : glm::cross(from, kRight);  // any normal to `from`
  }
  return glm::angleAxis(std::acos(cosine), glm::normalize(axis));
}

void turnInModel(Pose& pose, int bone, const Quat& turn) {
  pose.setModelRotation(bone, turn * pose.modelRotation(bone));
}

// Sets the angle at the middle joint so that the root-to-end distance becomes `reach`, turning
// about the axis normal to the limb's plane.
void bend(Pose& pose, const Limb& limb, float reach) {
  const Vec3 a = pose.modelPosition(limb.root), b = pose.modelPosition(limb.middle), c = pose.modelPosition(limb.end);
  const float upper = glm::length(b - a), lower = glm::length(c - b);
  Vec3 axis = glm::cross(c - a, b - a);
  if (glm::length(axis) < kTiny) axis = glm::cross(c - a, limb.bendHint);
  if (glm::length(axis) < kTiny) return;
  axis = glm::normalize(axis);
  const float now = angleBetween(a - b, c - b);
  const float wanted = triangleAngle(upper, lower, reach);
  turnInModel(pose, limb.middle, glm::angleAxis(wanted - now, axis));
  pose.updateModel(limb.middle);
}

// Swings the whole limb about its root so that its end points at `target`.
void swing(Pose& pose, const Limb& limb, const Vec3& target) {
  const Vec3 a = pose.modelPosition(limb.root);
  const Vec3 toEnd = pose.modelPosition(limb.end) - a, toTarget = target - a;
  if (glm::length(toEnd) < kTiny || glm::length(toTarget) < kTiny) return;
  turnInModel(pose, limb.root, rotationBetween(glm::normalize(toEnd), glm::normalize(toTarget)));
  pose.updateModel(limb.root);
}

}  // namespace

void reachTwoBone(Pose& pose, const Limb& limb, const Vec3& goal, float positionWeight, const Quat& rotation,
                  float rotationWeight) {
  if (positionWeight > 0) {
    const Vec3 a = pose.modelPosition(limb.root), b = pose.modelPosition(limb.middle), c = pose.modelPosition(limb.end);
    const float upper = glm::length(b - a), lower = glm::length(c - b);
    if (upper > kTiny && lower > kTiny) {
      const Vec3 target = glm::mix(c, goal, positionWeight);
      // Short of fully straight or fully folded, so the bend keeps a plane and the angles stay finite.
      const float slack = 1e-4f * (upper + lower);
      const float reach = std::clamp(glm::length(target - a), std::abs(upper - lower) + slack, upper + lower - slack);
      bend(pose, limb, reach);
      swing(pose, limb, target);
    }
  }
  if (rotationWeight > 0) {
    pose.setModelRotation(limb.end, slerpShortest(pose.modelRotation(limb.end), rotation, rotationWeight));
    pose.updateModel(limb.end);
  }
}

void lookAt(Pose& pose, int head, const Vec3& target, float weight) {
  if (weight <= 0) return;
  const Quat now = pose.modelRotation(head);
  const Vec3 toTarget = target - pose.modelPosition(head);
  if (glm::length(toTarget) < kTiny) return;
  const Quat turn = rotationBetween(glm::normalize(now * kForward), glm::normalize(toTarget));
  pose.setModelRotation(head, slerpShortest(Quat{1, 0, 0, 0}, turn, weight) * now);
  pose.updateModel(head);
}

}  // namespace platform
