/*
 * Converts between quaternions and Euler degrees, taking angles back out of the matrix of Ry * Rx
 * * Rz.
 */
#include "platform/core/Math.h"

#include <cmath>

namespace platform {

Quat quatFromEuler(const Vec3& degrees) {
  Vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

float wrapDegrees(float degrees) {
  float w = std::fmod(degrees, 360.0f);
  if (w < 0) w += 360.0f;
  // A tiny negative plus 360 rounds to 360 as a float, which the range excludes.
  return w >= 360.0f ? 0.0f : w;
}

Vec3 eulerFromQuat(const Quat& rotation) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));  // m[column][row]
  float x = std::asin(glm::clamp(-m[2][1], -1.0f, 1.0f));
  float y = std::atan2(m[2][0], m[2][2]);
  float z = std::atan2(m[0][1], m[1][1]);
  // Here cos(pitch) nears zero, leaving both atan2 calls above ill-conditioned.
  if (std::abs(m[2][1]) > 0.9999f) {  // pitch at +-90 degrees: fold roll into yaw
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  Vec3 d = glm::degrees(Vec3{x, y, z});
  return {wrapDegrees(d.x), wrapDegrees(d.y), wrapDegrees(d.z)};
}

}  // namespace platform
