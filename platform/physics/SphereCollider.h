#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// A ball of `radius`, scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
  float radius = 0.5f;

  ShapeKey shapeKey() const override { return {.dimensions = {radius}}; }
  std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale, bool convex) const override;

  static void describe(TypeBuilder<SphereCollider>& t) {
    describeCollider(t);
    t.field("radius", &SphereCollider::radius);
  }
};

}  // namespace platform
