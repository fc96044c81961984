#include "app/check/ShapeFit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace app {

namespace {

using platform::Shape;
using platform::Vec3;

constexpr float kTolerance = 1e-3f;
constexpr float kPlaneThickness = 0.1f;  // the most a collider under a plane may be thick

bool same(float a, float b) { return std::abs(a - b) <= kTolerance; }

// The size of the drawn unit shape along x, y and z; a plane has no thickness.
Vec3 unitSize(Shape shape) {
  switch (shape) {
    case Shape::Capsule:
    case Shape::Cylinder: return {1, 2, 1};
    case Shape::Plane: return {1, 0, 1};
    default: return {1, 1, 1};
  }
}

// The size of a collider's bounds along x, y and z, or none for a collider whose bounds are not
// a plain shape (a mesh, a wheel).
std::optional<Vec3> colliderSize(const platform::Collider& c) {
  if (const auto* box = dynamic_cast<const platform::BoxCollider*>(&c)) return glm::abs(box->size);
  if (const auto* sphere = dynamic_cast<const platform::SphereCollider*>(&c)) return Vec3(2 * std::abs(sphere->radius));
  if (const auto* capsule = dynamic_cast<const platform::CapsuleCollider*>(&c)) {
    float across = 2 * std::abs(capsule->radius);
    Vec3 size(across);
    size[std::clamp(capsule->direction, 0, 2)] = std::max(std::abs(capsule->height), across);
    return size;
  }
  return std::nullopt;
}

const char* name(Shape shape) { return platform::EnumNames<Shape>::names[static_cast<std::size_t>(shape)]; }

std::string text(const Vec3& v) { return fmt::format("({:g}, {:g}, {:g})", v.x, v.y, v.z); }

}  // namespace

std::optional<std::string> shapeMismatch(Shape shape, const platform::Collider& collider) {
  if (shape == Shape::Mesh) return std::nullopt;
  std::optional<Vec3> size = colliderSize(collider);
  if (!size) return std::nullopt;
  if (glm::length(collider.center) > kTolerance)
    return fmt::format("the collider is centred at {}, not on the origin of the {} drawn there", text(collider.center),
                       name(shape));
  Vec3 unit = unitSize(shape);
  bool flatSided = shape == Shape::Box || shape == Shape::Plane;
  bool fits = shape == Shape::Plane ? size->y <= kPlaneThickness + kTolerance : same(size->y, unit.y);
  for (int axis : {0, 2}) fits = fits && (flatSided ? same((*size)[axis], unit[axis]) : (*size)[axis] <= unit[axis] + kTolerance);
  if (fits) return std::nullopt;
  return fmt::format("the collider spans {} but the {} drawn there spans {}", text(*size), name(shape), text(unit));
}

}  // namespace app
