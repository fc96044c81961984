#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace platform {

enum class Shape { Box, Sphere, Capsule, Cylinder, Plane, Mesh };
template <>
struct EnumNames<Shape> {
  static constexpr std::array names{"Box", "Sphere", "Capsule", "Cylinder", "Plane", "Mesh"};
};

// What a visible object looks like: a primitive shape or a mesh file, in a colour (with alpha),
// and the material of its surface by name in the material table (none: the plain colour). The
// window front end draws it; headless runs keep it as data.
class Renderer : public Component {
public:
  Shape shape = Shape::Box;
  std::string mesh;  // path of a mesh file when shape is Mesh
  Color color = kWhite;
  std::string material;
  std::shared_ptr<const Sprite> texture;

  // Joins the world's Graphics while enabled on an active object.
  void onEnabled() override;
  void onDisabled() override;

  static void describe(TypeBuilder<Renderer>& t) {
    t.field("shape", &Renderer::shape)
        .field("mesh", &Renderer::mesh)
        .field("color", &Renderer::color)
        .field("material", &Renderer::material)
        .field("texture", &Renderer::texture);
  }
};

}  // namespace platform
