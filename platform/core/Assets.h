#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>

namespace platform {

// A picture for UI images and renderers, referenced by its path in the asset folder.
struct Sprite {
  std::string path;
};

// A sound clip: its path and length in seconds, from a ".clip.json" descriptor
// {"length": seconds, "file": optional sound file}.
struct AudioClip {
  std::string path;
  float length = 1;
  std::string file;
};

// What loads an asset of type T from a file. Specialise it for each asset type.
template <class T>
struct AssetLoader;

template <>
struct AssetLoader<Sprite> {
  static std::shared_ptr<Sprite> load(const std::filesystem::path& file, const std::string& path);
};
template <>
struct AssetLoader<AudioClip> {
  static std::shared_ptr<AudioClip> load(const std::filesystem::path& file, const std::string& path);
};

class AssetError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Assets by path below the asset folder, loaded once and shared.
class Assets {
public:
  void setRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& root() const { return root_; }

  // The asset at `path`; an AssetError when the file is missing or unreadable.
  template <class T>
  std::shared_ptr<const T> load(const std::string& path) {
    auto key = std::make_pair(std::type_index(typeid(T)), path);
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<const T>(it->second);
    std::filesystem::path file = root_ / path;
    if (path.empty() || path.find("..") != std::string::npos || !std::filesystem::is_regular_file(file))
      throw AssetError("no asset file '" + path + "'");
    std::shared_ptr<const T> asset = AssetLoader<T>::load(file, path);
    cache_[key] = asset;
    if (auto it = listeners_.find(typeid(T)); it != listeners_.end()) it->second(asset.get());
    return asset;
  }

  // Told of every asset of type T as it first loads (a sound output that renders clips ahead).
  template <class T>
  void onLoad(std::function<void(const T&)> listener) {
    listeners_[typeid(T)] = [listener = std::move(listener)](const void* asset) { listener(*static_cast<const T*>(asset)); };
  }

private:
  std::filesystem::path root_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
  std::map<std::type_index, std::function<void(const void*)>> listeners_;
};

}  // namespace platform
