#pragma once
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

// How a renderer's surface is drawn beyond its colour: a texture repeated every `tile` metres and
// tinted by the colour, the sun's highlight (Blinn-Phong: `specular` strength, `shininess`
// exponent), and for water a surface that ripples with time and mirrors the sky.
struct Material {
  std::string name;
  std::filesystem::path texture;  // the PNG file, resolved against the asset folder
  float tile = 1;
  float specular = 0;
  float shininess = 16;
  bool water = false;
};

class MaterialError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The materials a game's renderers may name, from the asset folder's "materials.json":
// {"tiles": {"texture": "textures/tiles.png", "tile": 1.2, "specular": 0.4, "shininess": 64}, ...},
// "water": true marking a water surface. Matte ones leave out "specular" (0), which also spares
// their pixels the highlight's cost. Kept in name order; an index stays valid for the table's life.
class MaterialTable {
public:
  static constexpr const char* kFile = "materials.json";

  MaterialTable() = default;
  // The table of `assets`/materials.json, empty when the folder has none; a MaterialError naming
  // the material and field when an entry is malformed.
  static MaterialTable load(const std::filesystem::path& assets);

  const std::vector<Material>& materials() const { return materials_; }
  // The index of the material called `name`, or none.
  std::optional<int> find(const std::string& name) const;

private:
  std::vector<Material> materials_;
};

}  // namespace platform
