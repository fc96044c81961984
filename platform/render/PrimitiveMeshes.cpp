#include "platform/render/PrimitiveMeshes.h"

#include <cmath>
#include <numbers>
#include <algorithm>

namespace platform {

namespace {

constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 12;     // from pole to pole of a sphere

class MeshBuilder {
public:
  explicit MeshBuilder(PrimitiveMeshes& out) : out_(out) {}

  std::uint32_t vertex(Vec3 position, Vec3 normal) {
    out_.vertices.push_back({position, normal});
    return static_cast<std::uint32_t>(out_.vertices.size() - 1);
  }
  // Adds the triangle, its winding turned to follow its vertices' normals.
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& v = out_.vertices;
    Vec3 n = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (glm::dot(n, v[a].normal + v[b].normal + v[c].normal) < 0) std::swap(b, c);
    out_.indices.insert(out_.indices.end(), {a, b, c});
  }
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
  void begin(Shape shape) { first_ = static_cast<std::uint32_t>(out_.indices.size()), shape_ = shape; }
  void end() {
    out_.ranges[static_cast<std::size_t>(shape_)] = {first_, static_cast<std::uint32_t>(out_.indices.size()) - first_};
  }

private:
  PrimitiveMeshes& out_;
  std::uint32_t first_ = 0;
  Shape shape_ = Shape::Box;
};

void addBox(MeshBuilder& m) {
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      Vec3 n{0, 0, 0};
      n[axis] = side;
      Vec3 u{0, 0, 0}, w{0, 0, 0};
      u[(axis + 1) % 3] = 0.5f;
      w[(axis + 2) % 3] = 0.5f;
      Vec3 c = n * 0.5f;
      m.quad(m.vertex(c - u - w, n), m.vertex(c + u - w, n), m.vertex(c + u + w, n), m.vertex(c - u + w, n));
    }
}

void addPlane(MeshBuilder& m) {
  Vec3 up{0, 1, 0};
  m.quad(m.vertex({-0.5f, 0, -0.5f}, up), m.vertex({0.5f, 0, -0.5f}, up), m.vertex({0.5f, 0, 0.5f}, up),
         m.vertex({-0.5f, 0, 0.5f}, up));
}

Vec3 around(int segment, float radius, float y) {
  float a = 2 * std::numbers::pi_v<float> * static_cast<float>(segment) / kSegments;
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

// A band of quads between two rings of points around the y axis, each ring with its normals.
void band(MeshBuilder& m, float r0, float y0, float r1, float y1, float ny0, float ny1) {
  for (int s = 0; s < kSegments; ++s) {
    auto corner = [&](int seg, float r, float y, float ny) {
      Vec3 n = around(seg, std::sqrt(std::max(0.0f, 1 - ny * ny)), ny);
      return m.vertex(around(seg, r, y), n);
    };
    std::uint32_t a = corner(s, r0, y0, ny0), b = corner(s + 1, r0, y0, ny0);
    std::uint32_t c = corner(s + 1, r1, y1, ny1), d = corner(s, r1, y1, ny1);
    m.quad(a, b, c, d);
  }
}

// Rings of a sphere of `radius` from latitude ring `from` to `to` (0 the south pole, kRings the
// north), centred at height `yOffset`.
void sphereBands(MeshBuilder& m, float radius, float yOffset, int from, int to) {
  for (int r = from; r < to; ++r) {
    float a0 = std::numbers::pi_v<float> * (static_cast<float>(r) / kRings - 0.5f);
    float a1 = std::numbers::pi_v<float> * (static_cast<float>(r + 1) / kRings - 0.5f);
    band(m, radius * std::cos(a0), yOffset + radius * std::sin(a0), radius * std::cos(a1),
         yOffset + radius * std::sin(a1), std::sin(a0), std::sin(a1));
  }
}

void addDisc(MeshBuilder& m, float y, float ny) {
  Vec3 n{0, ny, 0};
  std::uint32_t centre = m.vertex({0, y, 0}, n);
  for (int s = 0; s < kSegments; ++s) m.triangle(centre, m.vertex(around(s, 0.5f, y), n), m.vertex(around(s + 1, 0.5f, y), n));
}

}  // namespace

PrimitiveMeshes buildPrimitiveMeshes() {
  PrimitiveMeshes out;
  MeshBuilder m(out);
  m.begin(Shape::Box), addBox(m), m.end();
  m.begin(Shape::Plane), addPlane(m), m.end();
  m.begin(Shape::Sphere), sphereBands(m, 0.5f, 0, 0, kRings), m.end();
  m.begin(Shape::Cylinder);
  band(m, 0.5f, -1, 0.5f, 1, 0, 0);
  addDisc(m, 1, 1);
  addDisc(m, -1, -1);
  m.end();
  m.begin(Shape::Capsule);
  sphereBands(m, 0.5f, -0.5f, 0, kRings / 2);
  band(m, 0.5f, -0.5f, 0.5f, 0.5f, 0, 0);
  sphereBands(m, 0.5f, 0.5f, kRings / 2, kRings);
  m.end();
  return out;
}

}  // namespace platform
