#pragma once
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMesh.h"

namespace platform {

// The triangles of a mesh asset, for static scenery. On a body, or with `convex` set, it
// collides as the convex hull of the mesh's vertices instead.
class MeshCollider : public Collider {
public:
  std::shared_ptr<const CollisionMesh> mesh;
  bool convex = false;

  ShapeKey shapeKey() const override { return {.mesh = mesh.get(), .convex = convex}; }
  std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale, bool forceConvex) const override;

  static void describe(TypeBuilder<MeshCollider>& t) {
    describeCollider(t);
    t.field("mesh", &MeshCollider::mesh).field("convex", &MeshCollider::convex);
  }
};

}  // namespace platform
