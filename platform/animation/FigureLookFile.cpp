/*
 * Loads a figure look: it parses the file, loads the skeleton the file names, and resolves each
 * part to a bone index and a ready matrix. The skeleton is needed only during loading; the look
 * keeps its path and a copy of its bind matrices. The first unusable value ends the load with an
 * AssetError.
 */
#include "platform/animation/FigureLookFile.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/AssetJson.h"
#include "platform/animation/Pose.h"
#include "platform/animation/Skeleton.h"

namespace platform {

using namespace assetjson;

namespace {

// The asset folder that `file`, the asset at `path`, lies in.
std::filesystem::path assetFolder(const std::filesystem::path& file, const std::string& path) {
  // Drops one trailing component for each component of `path`: /data/looks/a.json with
  // looks/a.json gives /data.
  std::filesystem::path folder = file;
  const std::filesystem::path relative(path);
  for (auto it = relative.begin(); it != relative.end(); ++it) folder = folder.parent_path();
  return folder;
}

// The index of the matching name is cast to the enumerator, so EnumNames must list the names in
// the enum's order, with values counting up from 0.
template <class E>
E enumValue(const Json& j, const char* key, const std::string& where) {
  const std::string name = text(j, key, where);
  const auto& names = EnumNames<E>::names;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (name == names[i]) return static_cast<E>(i);
  refuse(where, fmt::format("\"{}\" '{}' is none of {}", key, name, fmt::join(names, ", ")));
}

// The unit shapes' extents: capsules and cylinders are 2 m tall.
Vec3 unitScale(Shape shape, const Vec3& size) {
  const bool tall = shape == Shape::Capsule || shape == Shape::Cylinder;
  // A capsule 1.8 m tall gets a y scale of 0.9.
  return tall ? Vec3(size.x, size.y / 2, size.z) : size;
}

LookPart readPart(const Json& j, const Skeleton& skeleton, const std::string& where) {
  expectObject(j, {"bone", "shape", "size", "offset", "rotation", "color"}, where);
  LookPart part;
  const std::string bone = text(j, "bone", where);
  part.bone = skeleton.findBone(bone);
  if (part.bone < 0) refuse(where, fmt::format("bone '{}' is not on skeleton '{}'", bone, skeleton.path));
  part.shape = enumValue<Shape>(j, "shape", where);
  if (part.shape == Shape::Mesh) refuse(where, "a part is a primitive, not a mesh");
  part.slot = enumValue<LookSlot>(j, "color", where);
  // The fallback of 0 makes a missing size fail the same test as a size that is not positive.
  const Vec3 size = vec3(j, "size", Vec3(0), where);
  if (size.x <= 0 || size.y <= 0 || size.z <= 0) refuse(where, "needs a \"size\" above 0 on every axis");
  const Vec3 offset = vec3(j, "offset", Vec3(0), where);
  const Quat rotation = quat(j, "rotation", Quat(1, 0, 0, 0), where);
  // The scale comes first, so neither the offset nor the rotation is affected by the part's size.
  part.local = glm::scale(glm::translate(glm::mat4(1), offset) * glm::mat4_cast(rotation), unitScale(part.shape, size));
  return part;
}

}  // namespace

std::shared_ptr<FigureLookFile> AssetLoader<FigureLookFile>::load(const std::filesystem::path& file,
                                                                  const std::string& path) {
  const std::string where = fmt::format("figure look '{}'", path);
  const Json j = parse(file, where);
  expectObject(j, {"skeleton", "parts"}, where);
  const std::string skeletonPath = text(j, "skeleton", where);
  const std::filesystem::path skeletonFile = assetFolder(file, path) / skeletonPath;
  // Two dots anywhere in the path are refused, even within a file name.
  if (skeletonPath.find("..") != std::string::npos || !std::filesystem::is_regular_file(skeletonFile))
    refuse(where, fmt::format("no skeleton file '{}'", skeletonPath));
  const auto skeleton = AssetLoader<Skeleton>::load(skeletonFile, skeletonPath);
  auto look = std::make_shared<FigureLookFile>();
  look->path = path;
  look->skeleton = skeletonPath;
  const Json& parts = array(j, "parts", where);
  if (parts.empty()) refuse(where, "has no parts");
  for (std::size_t i = 0; i < parts.size(); ++i)
    look->parts.push_back(readPart(parts[i], *skeleton, fmt::format("{}: part {}", where, i)));
  const Pose bind(*skeleton);
  // Stored in bone order, so a part's bone indexes bindModel directly.
  for (int b = 0; b < bind.boneCount(); ++b) look->bindModel.push_back(bind.model(b));
  return look;
}

}  // namespace platform
