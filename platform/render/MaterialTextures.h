#pragma once
#include <filesystem>
#include <vector>

#include "platform/core/MaterialTable.h"

namespace platform {

// The textures of a material table as one mipmapped, repeating texture array, a layer a material
// in the table's order, so items of every material draw in the same batch. Every texture must have
// the size of the first. Needs a current OpenGL context for its whole life.
class MaterialTextures {
public:
  MaterialTextures() = default;
  ~MaterialTextures();
  MaterialTextures(const MaterialTextures&) = delete;
  MaterialTextures& operator=(const MaterialTextures&) = delete;

  // Loads the textures of `table` unless the same files are loaded already (a scene switch reads
  // the table again); a std::runtime_error naming the file when one cannot be read or has another size.
  void ensure(const MaterialTable* table);
  // Binds the array to texture `unit`, leaving out its `mipSkip` largest levels; lookups blend the
  // two nearest mip levels when `blendMips`, else take the nearest one (cheaper).
  void bind(int unit, int mipSkip, bool blendMips) const;

private:
  std::vector<std::filesystem::path> files_;  // by layer
  unsigned texture_ = 0;
  int levels_ = 1;
};

}  // namespace platform
