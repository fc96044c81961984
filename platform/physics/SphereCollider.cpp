/*
 * Builds a Bullet sphere whose radius grows with the largest scale axis: 0.5 at scale (1, 3, 2)
 * gives 1.5.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace platform {

std::unique_ptr<btCollisionShape> SphereCollider::buildShape(const Vec3& scale, bool) const {
  return std::make_unique<btSphereShape>(std::abs(radius) * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace platform
