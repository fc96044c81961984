/*
 * Turns a collision mesh into a Bullet shape, either the hull of its vertices or its triangles as
 * they are, with the scale multiplied into each point. A mesh with nothing to build from gives a
 * null shape, which callers must expect.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "platform/physics/BulletMath.h"

namespace platform {

namespace {

// Hulls grow by their margin; keep that small so a hull rests close to its mesh.
constexpr float kHullMargin = 0.01f;

// Listed as the first base of OwnedMeshShape so that the triangles exist before the Bullet shape
// is constructed on them and outlive it on destruction; Bullet keeps only a pointer to them.
struct TriangleStorage {
  std::unique_ptr<btTriangleMesh> triangles;
};

// A triangle mesh shape that owns its triangles.
class OwnedMeshShape : private TriangleStorage, public btBvhTriangleMeshShape {
public:
  explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> owned)
      : TriangleStorage{std::move(owned)}, btBvhTriangleMeshShape(triangles.get(), true) {}
};

std::unique_ptr<btCollisionShape> hullOf(const CollisionMesh& mesh, const Vec3& scale) {
  auto hull = std::make_unique<btConvexHullShape>();
  // Passing false puts off the bounding box, which is then computed once after the last point.
  for (const Vec3& v : mesh.vertices) hull->addPoint(toBt(v * scale), false);
  hull->recalcLocalAabb();
  hull->setMargin(kHullMargin);
  return hull;
}

std::unique_ptr<btCollisionShape> trianglesOf(const CollisionMesh& mesh, const Vec3& scale) {
  auto triangles = std::make_unique<btTriangleMesh>();
  for (const auto& t : mesh.triangles)
    triangles->addTriangle(toBt(mesh.vertices[t[0]] * scale), toBt(mesh.vertices[t[1]] * scale),
                           toBt(mesh.vertices[t[2]] * scale));
  return std::make_unique<OwnedMeshShape>(std::move(triangles));
}

}  // namespace

std::unique_ptr<btCollisionShape> MeshCollider::buildShape(const Vec3& scale, bool forceConvex) const {
  if (!mesh || mesh->vertices.empty()) return nullptr;
  if (convex || forceConvex) return hullOf(*mesh, scale);
  if (mesh->triangles.empty()) return nullptr;
  return trianglesOf(*mesh, scale);
}

}  // namespace platform
