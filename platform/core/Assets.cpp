#include "platform/core/Assets.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace platform {

std::shared_ptr<Sprite> AssetLoader<Sprite>::load(const std::filesystem::path&, const std::string& path) {
  return std::make_shared<Sprite>(Sprite{path});
}

std::shared_ptr<AudioClip> AssetLoader<AudioClip>::load(const std::filesystem::path& file, const std::string& path) {
  std::ifstream in(file);
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("length") || !j["length"].is_number())
    throw AssetError("clip '" + path + "' is not a descriptor with a numeric \"length\"");
  auto clip = std::make_shared<AudioClip>();
  clip->path = path;
  clip->length = j["length"].get<float>();
  if (j.contains("file") && j["file"].is_string()) clip->file = j["file"].get<std::string>();
  return clip;
}

}  // namespace platform
