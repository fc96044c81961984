#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// A capsule `height` long end to end along axis `direction` (0 x, 1 y, 2 z), `radius` thick. The
// height scales with that axis, the radius with the larger of the other two.
class CapsuleCollider : public Collider {
public:
  float radius = 0.5f;
  float height = 2;
  int direction = 1;

  ShapeKey shapeKey() const override { return {.dimensions = {radius, height, static_cast<float>(direction)}}; }
  std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale, bool convex) const override;

  static void describe(TypeBuilder<CapsuleCollider>& t) {
    describeCollider(t);
    t.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
  }
};

}  // namespace platform
