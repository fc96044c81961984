#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace platform {

// A route through world positions, walked point by point. Loaded from a ".path.json" file:
//   {"points": [[x, y, z], [x, y, z], ...]}
// with at least one point. The figure that follows it heads from where it stands to the first
// point, so the first point is usually its starting place.
struct WaypointPath {
  std::string path;
  std::vector<Vec3> points;
};

template <>
struct AssetLoader<WaypointPath> {
  static std::shared_ptr<WaypointPath> load(const std::filesystem::path& file, const std::string& path);
};

}  // namespace platform
