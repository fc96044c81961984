/*
 * Reads a skeleton from JSON in one pass and refuses lists that break the hierarchy. Each bone is
 * checked against those already appended, so a parent's index is lower than its child's.
 */
#include "platform/animation/Skeleton.h"

#include <algorithm>
#include <fmt/format.h>
#include <set>

#include "platform/animation/AssetJson.h"

namespace platform {

using namespace assetjson;

// A linear search that returns the first match; the loader's check for duplicates makes that match
// the only one.
int Skeleton::findBone(std::string_view name) const {
  auto it = std::find_if(bones.begin(), bones.end(), [&](const Bone& b) { return b.name == name; });
  return it == bones.end() ? -1 : static_cast<int>(it - bones.begin());
}

namespace {

Bone readBone(const Json& j, const Skeleton& s, const std::string& where) {
  expectObject(j, {"name", "parent", "position", "rotation", "scale"}, where);
  Bone bone;
  bone.name = text(j, "name", where);
  const std::string at = fmt::format("{} '{}'", where, bone.name);
  if (member(j, "parent")) {
    const std::string parent = text(j, "parent", at);
    bone.parent = s.findBone(parent);
    // The bone being read is not in the list yet, so naming itself, a later bone, or any parent on
    // the first bone ends here too.
    if (bone.parent < 0) refuse(at, fmt::format("parent '{}' is not a bone listed before it", parent));
  } else if (!s.bones.empty()) {
    refuse(at, "needs a \"parent\": only the first bone is the root");
  }
  bone.bind.position = vec3(j, "position", bone.bind.position, at);
  bone.bind.rotation = quat(j, "rotation", bone.bind.rotation, at);
  bone.bind.scale = vec3(j, "scale", bone.bind.scale, at);
  return bone;
}

}  // namespace

std::shared_ptr<Skeleton> AssetLoader<Skeleton>::load(const std::filesystem::path& file, const std::string& path) {
  const std::string where = fmt::format("skeleton '{}'", path);
  const Json j = parse(file, where);
  expectObject(j, {"bones"}, where);
  auto s = std::make_shared<Skeleton>();
  s->path = path;
  const Json& bones = array(j, "bones", where);
  if (bones.empty()) refuse(where, "has no bones");
  std::set<std::string> seen;
  for (const Json& b : bones) {
    s->bones.push_back(readBone(b, *s, where + ": bone"));
    // A repeated name would be ambiguous: children naming it as parent would all attach to the
    // first bone that bears it.
    expectNew(seen, s->bones.back().name, "bone", where);
  }
  return s;
}

}  // namespace platform
