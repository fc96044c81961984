#pragma once
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/core/Math.h"
#include "platform/kit/Heading.h"

// Ground geometry the strategies steer by: what a player judges from where things are on screen.
namespace app::autoplayer {

// A point or direction on the ground plane (x right, z forward).
inline platform::Vec2 onGround(const platform::Vec3& v) { return {v.x, v.z}; }

// The signed angle, in degrees, from `heading` to `wanted` on the ground; positive turns right.
inline float turnDegrees(platform::Vec2 heading, platform::Vec2 wanted) {
  const float cross = heading.x * wanted.y - heading.y * wanted.x;
  return std::atan2(-cross, glm::dot(heading, wanted)) * (180 / std::numbers::pi_v<float>);
}

// The stick push {horizontal, vertical} that moves a figure at `at` along the ground direction
// `wanted` (unit length), with forward and right as the camera at `eye` behind it shows them;
// forward is +z while the camera is missing or right above the figure.
inline platform::Vec2 stickToward(const platform::Vec3& at, const std::optional<platform::Vec3>& eye,
                                  const platform::Vec3& wanted) {
  platform::Vec3 forward{0, 0, 1};
  if (eye && glm::length(platform::flattened(at - *eye)) > 0.1f) forward = glm::normalize(platform::flattened(at - *eye));
  const platform::Vec3 right{forward.z, 0, -forward.x};
  return {glm::dot(wanted, right), glm::dot(wanted, forward)};
}

}  // namespace app::autoplayer
