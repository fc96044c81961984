#include "platform/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// How many parts the round shapes are cut into at one level of detail.
struct Division {
  int segments;  // around the y axis
  int rings;     // from pole to pole of a sphere; even, so a capsule's ends are half spheres
};

constexpr Division kFine{24, 12};
constexpr Division kMedium{12, 6};
constexpr Division kCoarse{8, 4};

class MeshBuilder {
public:
  MeshBuilder(PrimitiveMeshes& out, Division division) : out_(out), division_(division) {}

  const Division& division() const { return division_; }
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
  // The index range of `shape` at this builder's detail spans what is added until end().
  void begin(Shape shape, Detail detail) {
    first_ = static_cast<std::uint32_t>(out_.indices.size()), shape_ = shape, detail_ = detail;
  }
  void end() {
    IndexRange r{first_, static_cast<std::uint32_t>(out_.indices.size()) - first_};
    out_.ranges[static_cast<std::size_t>(detail_)][static_cast<std::size_t>(shape_)] = r;
  }

private:
  PrimitiveMeshes& out_;
  Division division_;
  std::uint32_t first_ = 0;
  Shape shape_ = Shape::Box;
  Detail detail_ = Detail::Fine;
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

Vec3 around(const MeshBuilder& m, int segment, float radius, float y) {
  float a = 2 * std::numbers::pi_v<float> * static_cast<float>(segment) / static_cast<float>(m.division().segments);
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

// A band of quads between two rings of points around the y axis, each ring with its normals.
void band(MeshBuilder& m, float r0, float y0, float r1, float y1, float ny0, float ny1) {
  for (int s = 0; s < m.division().segments; ++s) {
    auto corner = [&](int seg, float r, float y, float ny) {
      Vec3 n = around(m, seg, std::sqrt(std::max(0.0f, 1 - ny * ny)), ny);
      return m.vertex(around(m, seg, r, y), n);
    };
    std::uint32_t a = corner(s, r0, y0, ny0), b = corner(s + 1, r0, y0, ny0);
    std::uint32_t c = corner(s + 1, r1, y1, ny1), d = corner(s, r1, y1, ny1);
    m.quad(a, b, c, d);
  }
}

// Rings of a sphere of `radius` from latitude ring `from` to `to` (0 the south pole, the
// division's rings the north), centred at height `yOffset`.
void sphereBands(MeshBuilder& m, float radius, float yOffset, int from, int to) {
  auto rings = static_cast<float>(m.division().rings);
  for (int r = from; r < to; ++r) {
    float a0 = std::numbers::pi_v<float> * (static_cast<float>(r) / rings - 0.5f);
    float a1 = std::numbers::pi_v<float> * (static_cast<float>(r + 1) / rings - 0.5f);
    band(m, radius * std::cos(a0), yOffset + radius * std::sin(a0), radius * std::cos(a1),
         yOffset + radius * std::sin(a1), std::sin(a0), std::sin(a1));
  }
}

void addDisc(MeshBuilder& m, float y, float ny) {
  Vec3 n{0, ny, 0};
  std::uint32_t centre = m.vertex({0, y, 0}, n);
  for (int s = 0; s < m.division().segments; ++s)
    m.triangle(centre, m.vertex(around(m, s, 0.5f, y), n), m.vertex(around(m, s + 1, 0.5f, y), n));
}

// The sphere, cylinder and capsule at the builder's division, under `detail`.
void addRoundShapes(MeshBuilder& m, Detail detail) {
  int rings = m.division().rings;
  m.begin(Shape::Sphere, detail), sphereBands(m, 0.5f, 0, 0, rings), m.end();
  m.begin(Shape::Cylinder, detail);
  band(m, 0.5f, -1, 0.5f, 1, 0, 0);
  addDisc(m, 1, 1);
  addDisc(m, -1, -1);
  m.end();
  m.begin(Shape::Capsule, detail);
  sphereBands(m, 0.5f, -0.5f, 0, rings / 2);
  band(m, 0.5f, -0.5f, 0.5f, 0.5f, 0, 0);
  sphereBands(m, 0.5f, 0.5f, rings / 2, rings);
  m.end();
}

}  // namespace

PrimitiveMeshes buildPrimitiveMeshes() {
  PrimitiveMeshes out;
  MeshBuilder fine(out, kFine);
  fine.begin(Shape::Box, Detail::Fine), addBox(fine), fine.end();
  fine.begin(Shape::Plane, Detail::Fine), addPlane(fine), fine.end();
  addRoundShapes(fine, Detail::Fine);
  MeshBuilder medium(out, kMedium);
  addRoundShapes(medium, Detail::Medium);
  MeshBuilder coarse(out, kCoarse);
  addRoundShapes(coarse, Detail::Coarse);
  for (Shape flat : {Shape::Box, Shape::Plane})
    for (Detail lower : {Detail::Medium, Detail::Coarse}) {
      auto i = static_cast<std::size_t>(flat);
      out.ranges[static_cast<std::size_t>(lower)][i] = out.ranges[static_cast<std::size_t>(Detail::Fine)][i];
    }
  return out;
}

}  // namespace platform
