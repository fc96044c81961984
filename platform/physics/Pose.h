#pragma once
#include "platform/core/Math.h"

namespace platform {

// A position and rotation without scale.
struct Pose {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  bool operator==(const Pose&) const = default;
};

}  // namespace platform
