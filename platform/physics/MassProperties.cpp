/*
 * Estimates where a compound shape balances and how it resists turning, for a total mass of 1.
 * Bounding-box volumes become weights that sum to 1, the weights place the centre, and the inertia
 * pass needs both, so the three passes must run in this order.
 */
#include "platform/physics/MassProperties.h"

#include <vector>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "platform/physics/BulletMath.h"

namespace platform {

namespace {

float boxVolume(const btCollisionShape& shape) {
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 size = hi - lo;
  return size.x() * size.y() * size.z();
}

}  // namespace

MassProperties massProperties(const btCompoundShape& parts) {
  int n = parts.getNumChildShapes();
  if (n == 0) return {};
  std::vector<float> weights(n);
  float total = 0;
  for (int i = 0; i < n; ++i) total += weights[i] = boxVolume(*parts.getChildShape(i));
  // Children with volumes 1 and 3 weigh 0.25 and 0.75. When the volumes add up to zero they share
  // the mass equally, which avoids a division by zero.
  for (float& w : weights) w = total > 0 ? w / total : 1.0f / static_cast<float>(n);

  btVector3 center(0, 0, 0);
  for (int i = 0; i < n; ++i) center += parts.getChildTransform(i).getOrigin() * weights[i];

  // Diagonal of R·I·Rᵀ for each child's own inertia, plus the parallel-axis shift.
  btVector3 inertia(0, 0, 0);
  for (int i = 0; i < n; ++i) {
    btVector3 own;
    parts.getChildShape(i)->calculateLocalInertia(weights[i], own);
    const btMatrix3x3& r = parts.getChildTransform(i).getBasis();
    btVector3 d = parts.getChildTransform(i).getOrigin() - center;
    for (int k = 0; k < 3; ++k)
      inertia[k] += r[k][0] * r[k][0] * own[0] + r[k][1] * r[k][1] * own[1] + r[k][2] * r[k][2] * own[2] +
                    weights[i] * (d.length2() - d[k] * d[k]);
  }
  return {toGlm(center), toGlm(inertia)};
}

}  // namespace platform
