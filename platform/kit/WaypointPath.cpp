/*
 * Loads a waypoint path strictly: the file is parsed, its top level checked, then each point
 * converted, and a failed check ends in an AssetError that names the path.
 */
#include "platform/kit/WaypointPath.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.h"

namespace platform {

namespace {

using Json = nlohmann::json;

[[noreturn]] void refuse(const std::string& path, const std::string& what) {
  throw AssetError("path '" + path + "': " + what);
}

Vec3 point(const Json& j, std::size_t index, const std::string& path) {
  // The size is tested before the elements are read; whole numbers pass as well as fractions.
  bool numbers = j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number();
  if (!numbers) refuse(path, "point " + std::to_string(index) + " is not an array of 3 numbers");
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

}  // namespace

std::shared_ptr<WaypointPath> AssetLoader<WaypointPath>::load(const std::filesystem::path& file,
                                                              const std::string& path) {
  Json j;
  try {
    j = readJsonFile(file, "path '" + path + "'");
  } catch (const JsonError& e) {
    // Rethrown as AssetError, so a parsing failure reaches the caller as the same type as a
    // refused layout.
    throw AssetError(e.what());
  }
  // contains() comes first because operator[] on a non-const object would insert a missing key.
  if (!j.is_object() || !j.contains("points") || !j["points"].is_array() || j["points"].empty())
    refuse(path, "needs a non-empty array \"points\"");
  // Extra keys are refused, so a misspelt one is reported instead of ignored.
  for (const auto& item : j.items())
    if (item.key() != "points") refuse(path, "unknown key \"" + item.key() + "\"");
  auto out = std::make_shared<WaypointPath>();
  out->path = path;
  for (std::size_t i = 0; i < j["points"].size(); ++i) out->points.push_back(point(j["points"][i], i, path));
  return out;
}

}  // namespace platform
