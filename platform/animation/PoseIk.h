#pragma once
#include "platform/animation/Pose.h"

namespace platform {

// A two-bone chain: `root` (upper arm or leg), `middle` (lower arm or leg) and `end` (hand or
// foot), with the side its middle joint bends out to when the chain is straight (the elbow back,
// the knee forward), in model space.
struct Limb {
  int root = -1;
  int middle = -1;
  int end = -1;
  Vec3 bendHint{0, 0, 1};
};

// Moves the limb's end `positionWeight` of the way to `goal` (model space), bending the middle
// joint in the plane it bends in already; a goal out of reach straightens the limb toward it.
// Then turns the end `rotationWeight` of the way to `rotation` (model space). Leaves the pose's
// model matrices up to date.
void reachTwoBone(Pose& pose, const Limb& limb, const Vec3& goal, float positionWeight, const Quat& rotation,
                  float rotationWeight);

// Turns the head bone `weight` of the way to face `target` (model space) with its +z axis. Leaves
// the pose's model matrices up to date.
void lookAt(Pose& pose, int head, const Vec3& target, float weight);

}  // namespace platform
