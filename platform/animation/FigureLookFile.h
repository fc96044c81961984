#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Renderer.h"

namespace platform {

// The colour slots a figure's parts are painted from; each figure's FigureLook holds the colours.
enum class LookSlot { Skin, Hair, Eyes, Shirt, Shorts, Shoes, Cap, Helmet, Gloves };
template <>
struct EnumNames<LookSlot> {
  static constexpr std::array names{"skin", "hair", "eyes", "shirt", "shorts", "shoes", "cap", "helmet", "gloves"};
};
inline constexpr std::size_t kLookSlotCount = EnumNames<LookSlot>::names.size();

// One primitive of a figure, carried by a bone: its shape and its place relative to the bone.
struct LookPart {
  int bone = 0;
  Shape shape = Shape::Box;
  glm::mat4 local{1};  // the unit shape placed, turned and sized in the bone's space
  LookSlot slot = LookSlot::Skin;
};

// A figure built from the renderer's primitives on a skeleton's bones, loaded from a ".look.json" file:
// {"skeleton": PATH, "parts": [{"bone": B, "shape": S, "size": [x, y, z], "offset": [x, y, z],
//  "rotation": [w, x, y, z], "color": SLOT}]}
// where size is the part's extent in metres, offset its centre from the bone, rotation optional.
struct FigureLookFile {
  std::string path;
  std::string skeleton;  // the path of the skeleton its parts' bones are on
  std::vector<LookPart> parts;
  std::vector<glm::mat4> bindModel;  // the skeleton's bind pose, for figures not posed
};

template <>
struct AssetLoader<FigureLookFile> {
  static std::shared_ptr<FigureLookFile> load(const std::filesystem::path& file, const std::string& path);
};

}  // namespace platform
