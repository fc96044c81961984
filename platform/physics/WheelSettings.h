#pragma once
#include "platform/core/Registry.h"

namespace platform {

// A wheel's suspension: spring in N/m, damper in N·s/m. The spring pushes nothing at the
// compression `targetPosition` · suspensionDistance (0: fully extended, 1: fully compressed) and
// pushes harder the more it is compressed beyond that.
struct SuspensionSpring {
  float spring = 35000;
  float damper = 4500;
  float targetPosition = 0.5f;
};

// How a tyre grips in one direction. While the force it needs stays within grip · stiffness ·
// load, the tyre holds; beyond that it slides and passes slideGrip · stiffness · load.
struct WheelFriction {
  float grip = 1;
  float slideGrip = 0.8f;
  float stiffness = 1;
};

// Scene files write both as objects of their named numbers; missing names keep their values.
template <>
struct Codec<SuspensionSpring> {
  static void read(SuspensionSpring& v, const Json& j, FieldReader&);
  static Json write(const SuspensionSpring& v);
};
template <>
struct Codec<WheelFriction> {
  static void read(WheelFriction& v, const Json& j, FieldReader&);
  static Json write(const WheelFriction& v);
};

}  // namespace platform
