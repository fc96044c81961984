#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/BoneTransform.h"
#include "platform/core/Assets.h"

namespace platform {

struct Bone {
  std::string name;
  int parent = -1;  // index of the parent bone, always lower than this bone's; -1 for the root
  BoneTransform bind;  // the rest pose, relative to the parent
};

// A figure's bones as a hierarchy with a bind pose, loaded from a ".skeleton.json" file:
// {"bones": [{"name": N, "parent": P, "position": [x, y, z], "rotation": [w, x, y, z], "scale": [x, y, z]}]}
// with parents listed before their children and exactly one bone without a parent, the first.
struct Skeleton {
  std::string path;
  std::vector<Bone> bones;

  // The bone's index, or -1.
  int findBone(std::string_view name) const;
  int boneCount() const { return static_cast<int>(bones.size()); }
};

template <>
struct AssetLoader<Skeleton> {
  static std::shared_ptr<Skeleton> load(const std::filesystem::path& file, const std::string& path);
};

}  // namespace platform
