// The unit primitives at every level of detail: closed shapes facing outward inside their unit
// bounds, each lower detail of the round ones cheaper than the one above.
#include <gtest/gtest.h>

#include "platform/render/PrimitiveMeshes.h"

using namespace platform;

namespace {

const IndexRange& rangeOf(const PrimitiveMeshes& m, Detail detail, Shape shape) {
  return m.ranges[static_cast<std::size_t>(detail)][static_cast<std::size_t>(shape)];
}

}  // namespace

TEST(PrimitiveMeshes, EveryShapeAtEveryDetailFacesOutwardInsideItsUnitBounds) {
  PrimitiveMeshes m = buildPrimitiveMeshes();
  struct Case {
    Shape shape;
    float halfHeight;
  };
  for (Case c : {Case{Shape::Box, 0.5f}, {Shape::Sphere, 0.5f}, {Shape::Capsule, 1}, {Shape::Cylinder, 1}})
    for (Detail detail : {Detail::Fine, Detail::Medium, Detail::Coarse}) {
      const IndexRange& r = rangeOf(m, detail, c.shape);
      ASSERT_GT(r.count, 0u);
      ASSERT_LE(r.first + r.count, m.indices.size());
      for (std::uint32_t i = r.first; i < r.first + r.count; i += 3) {
        Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position, d = m.vertices[m.indices[i + 2]].position;
        // Each shape is convex around the origin: an outward face has the origin behind it. The
        // quads that meet at a pole have one side of no length: those triangles have no face.
        Vec3 normal = glm::cross(b - a, d - a), centroid = (a + b + d) / 3.0f;
        if (glm::length(normal) < 1e-7f) continue;
        ASSERT_GT(glm::dot(normal, centroid), 0) << "shape " << static_cast<int>(c.shape) << " triangle " << i;
        for (Vec3 p : {a, b, d}) {
          ASSERT_LE(std::abs(p.y), c.halfHeight + 1e-5f);
          ASSERT_LE(std::hypot(p.x, p.z), 0.5f * std::sqrt(2.0f) + 1e-5f);
        }
      }
    }
}

TEST(PrimitiveMeshes, OnlyTheRoundShapesHaveCheaperLowerDetails) {
  PrimitiveMeshes m = buildPrimitiveMeshes();
  for (Shape round : {Shape::Sphere, Shape::Capsule, Shape::Cylinder}) {
    EXPECT_LE(2 * rangeOf(m, Detail::Medium, round).count, rangeOf(m, Detail::Fine, round).count) << static_cast<int>(round);
    EXPECT_LT(rangeOf(m, Detail::Coarse, round).count, rangeOf(m, Detail::Medium, round).count) << static_cast<int>(round);
  }
  for (Shape flat : {Shape::Box, Shape::Plane})
    for (Detail lower : {Detail::Medium, Detail::Coarse}) {
      EXPECT_EQ(rangeOf(m, lower, flat).first, rangeOf(m, Detail::Fine, flat).first);
      EXPECT_EQ(rangeOf(m, lower, flat).count, rangeOf(m, Detail::Fine, flat).count);
    }
}
