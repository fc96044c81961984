#pragma once
#include <glm/mat4x4.hpp>

#include "platform/core/Math.h"

namespace platform {

// A bone's place relative to its parent bone (or, for a root bone, to its figure's object).
struct BoneTransform {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};

  glm::mat4 matrix() const;
};

// `to`'s share `t` (0..1) of the way from `from`: positions and scales linearly, rotations by slerp.
BoneTransform mix(const BoneTransform& from, const BoneTransform& to, float t);

// Spherical interpolation on the shorter arc; exact at t = 0 and 1.
Quat slerpShortest(const Quat& from, const Quat& to, float t);

}  // namespace platform
