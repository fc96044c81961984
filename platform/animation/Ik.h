#pragma once
#include "platform/core/Math.h"

namespace platform {

// The limbs an Animator can pull toward a goal during the inverse-kinematics pass.
enum class IkGoal { LeftHand, RightHand, LeftFoot, RightFoot };
inline constexpr int kIkGoalCount = 4;

// Where a limb reaches this frame; a weight of 0 leaves the animated pose alone, 1 reaches fully.
struct IkTarget {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  float positionWeight = 0;
  float rotationWeight = 0;
};

// Where the head looks this frame, and how far it turns there.
struct LookAtTarget {
  Vec3 position{0, 0, 0};
  float weight = 0;
};

}  // namespace platform
