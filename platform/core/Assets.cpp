/*
 * Builds the two asset types: a sprite is only its path, with its file left unopened, while a clip
 * is parsed from a JSON descriptor that must hold a numeric length.
 */
#include "platform/core/Assets.h"

#include "platform/core/JsonFile.h"

namespace platform {

std::shared_ptr<Sprite> AssetLoader<Sprite>::load(const std::filesystem::path&, const std::string& path) {
  return std::make_shared<Sprite>(Sprite{path});
}

std::shared_ptr<AudioClip> AssetLoader<AudioClip>::load(const std::filesystem::path& file, const std::string& path) {
  nlohmann::json j;
  try {
    j = readJsonFile(file, "clip '" + path + "'");
  } catch (const JsonError& e) {
    // Rethrown as the type Assets::load also uses for a missing file.
    throw AssetError(e.what());
  }
  if (!j.is_object() || !j.contains("length") || !j["length"].is_number())
    throw AssetError("clip '" + path + "' is not a descriptor with a numeric \"length\"");
  auto clip = std::make_shared<AudioClip>();
  clip->path = path;
  clip->length = j["length"].get<float>();
  // A "file" that is absent or not a string leaves clip->file empty instead of failing.
  if (j.contains("file") && j["file"].is_string()) clip->file = j["file"].get<std::string>();
  return clip;
}

}  // namespace platform
