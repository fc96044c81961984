#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "platform/physics/BulletMath.h"

namespace platform {

namespace {
constexpr float kMinHalfExtent = 1e-3f;
}

std::unique_ptr<btCollisionShape> BoxCollider::buildShape(const Vec3& scale, bool) const {
  Vec3 half = glm::max(glm::abs(size) * scale * 0.5f, Vec3(kMinHalfExtent));
  auto box = std::make_unique<btBoxShape>(toBt(half));
  // The margin lies inside the box: keep it within thin boxes.
  box->setMargin(std::min(box->getMargin(), std::min({half.x, half.y, half.z})));
  return box;
}

}  // namespace platform
