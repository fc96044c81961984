/*
 * Builds a Bullet capsule along one axis from the collider's scaled radius and height.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace platform {

std::unique_ptr<btCollisionShape> CapsuleCollider::buildShape(const Vec3& scale, bool) const {
  // Clamping keeps the scale indices valid: a direction of 5 becomes 2.
  int axis = std::clamp(direction, 0, 2);
  // At scale 1, radius 0.5 and height 2 leave 1 between the centres; height 0.8 leaves 0.
  float r = std::abs(radius) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  // Bullet's height is the distance between the two sphere centres.
  float between = std::max(0.0f, std::abs(height) * scale[axis] - 2 * r);
  switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, between);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, between);
    default: return std::make_unique<btCapsuleShape>(r, between);
  }
}

}  // namespace platform
