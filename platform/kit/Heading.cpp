/*
 * Works out headings as yaw angles in degrees, ignoring height. Directions are flattened first,
 * and those too short to have a heading are handled apart, so no angle is taken from them.
 */
#include "platform/kit/Heading.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace platform {

namespace {

constexpr float kTiny = 1e-6f;

// Yaw 0 looks along +z and yaw 90 along +x, hence x comes before z in atan2.
float yawOf(const Vec3& direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

// `degrees` in (-180, 180].
float signedAngle(float degrees) {
  // fmod keeps the sign, so its result lies between -360 and 360 and one correction is enough: 350
  // becomes -10.
  float a = std::fmod(degrees, 360.0f);
  if (a > 180) a -= 360;
  if (a <= -180) a += 360;
  return a;
}

}  // namespace

Vec3 flattened(const Vec3& v) { return {v.x, 0, v.z}; }

Vec3 levelDirection(const Vec3& v, const Vec3& fallback) {
  Vec3 flat = flattened(v);
  return glm::length(flat) < kTiny ? fallback : glm::normalize(flat);
}

Quat turnedToward(const Quat& current, const Vec3& direction, float maxDegrees) {
  Vec3 want = flattened(direction);
  Vec3 now = flattened(current * kForward);
  float from = glm::length(now) < kTiny ? 0 : yawOf(now);
  if (glm::length(want) < kTiny) return quatFromEuler({0, from, 0});
  // Takes the shorter way round: from 170 to -170 the difference of -340 becomes a turn of 20.
  float turn = signedAngle(yawOf(want) - from);
  if (maxDegrees >= 0) turn = std::clamp(turn, -maxDegrees, maxDegrees);
  return quatFromEuler({0, from + turn, 0});
}

bool faces(const Transform& from, const Vec3& point, float arcDegrees) {
  Vec3 to = flattened(point - from.position());
  Vec3 ahead = flattened(from.forward());
  if (glm::length(to) < kTiny) return true;
  if (glm::length(ahead) < kTiny) return false;
  // The arc is the whole width, so 90 accepts up to 45 degrees on either side.
  return std::abs(signedAngle(yawOf(to) - yawOf(ahead))) <= arcDegrees / 2;
}

}  // namespace platform
