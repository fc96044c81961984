#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace platform {

// Triangles for a MeshCollider, from a JSON asset
// {"vertices": [[x, y, z], ...], "triangles": [[i, j, k], ...]} with indices into the vertices.
struct CollisionMesh {
  std::string path;
  std::vector<Vec3> vertices;
  std::vector<std::array<int, 3>> triangles;
};

template <>
struct AssetLoader<CollisionMesh> {
  // An AssetError when the file is not such a mesh.
  static std::shared_ptr<CollisionMesh> load(const std::filesystem::path& file, const std::string& path);
};

}  // namespace platform
