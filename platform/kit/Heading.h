#pragma once
#include "platform/core/Math.h"

namespace platform {

class Transform;

// Headings of upright figures: turns about the vertical axis only.

// The horizontal part of `v`.
Vec3 flattened(const Vec3& v);
// The horizontal part of `v` at length 1; `fallback` when it has none.
Vec3 levelDirection(const Vec3& v, const Vec3& fallback);
// An upright rotation turned from `current` toward facing along `direction` (its horizontal part)
// by at most `maxDegrees`; all the way when `maxDegrees` is negative. `current`'s heading when
// `direction` has no horizontal part.
Quat turnedToward(const Quat& current, const Vec3& direction, float maxDegrees);
// Whether `point` lies within `arcDegrees` (the whole width of the cone) around the horizontal
// heading of `from`.
bool faces(const Transform& from, const Vec3& point, float arcDegrees);

}  // namespace platform
