/*
 * Describes a box by three edge lengths; they form the shape key, so a changed size no longer
 * matches the key of the built shape.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// A box of `size`, centred on `center`.
class BoxCollider : public Collider {
public:
  Vec3 size{1, 1, 1};

  ShapeKey shapeKey() const override { return {.dimensions = {size.x, size.y, size.z}}; }
  std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale, bool convex) const override;

  static void describe(TypeBuilder<BoxCollider>& t) {
    describeCollider(t);
    t.field("size", &BoxCollider::size);
  }
};

}  // namespace platform
