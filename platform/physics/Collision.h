#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Collider;
class Rigidbody;

// One point where two colliders touch.
struct ContactPoint {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};  // from the other collider toward this one
  float separation = 0;  // negative while they overlap
};

// A collision as one of its two sides sees it.
struct Collision {
  Collider* collider = nullptr;    // the other side's collider
  Rigidbody* rigidbody = nullptr;  // the other side's body, null for a static collider
  std::vector<ContactPoint> contacts;  // empty when the collision ends
  Vec3 normal{0, 0, 0};            // mean contact normal, from the other side toward this one
  // This side's velocity minus the other's at the first contact, as it was before the step that
  // found the contact: a ball landing on the ground reports its fall speed, pointing down.
  Vec3 relativeVelocity{0, 0, 0};
};

}  // namespace platform
