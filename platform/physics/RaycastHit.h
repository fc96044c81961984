#pragma once
#include "platform/core/Math.h"

namespace platform {

class Collider;
class Rigidbody;

// Where a ray met a collider.
struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, or null
};

}  // namespace platform
