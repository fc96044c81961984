#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace platform {

template <class Value>
struct Keyframe {
  float time = 0;  // seconds from the clip's start
  Value value;
};

// One bone's keys. A bone without rotation (or position) keys keeps its bind pose's.
struct BoneTrack {
  std::string bone;
  std::vector<Keyframe<Quat>> rotations;  // times strictly increasing
  std::vector<Keyframe<Vec3>> positions;

  // Between keys, rotations by slerp and positions linearly; before the first key and after the
  // last, that key's value. Only for a track that has keys of that kind.
  Quat rotationAt(float time) const;
  Vec3 positionAt(float time) const;
};

// Keyframed bone motion, loaded from a ".clip.json" file:
// {"length": seconds, "tracks": [{"bone": N, "rotations": [[t, w, x, y, z], ...],
//                                 "positions": [[t, x, y, z], ...]}]}
// with key times within 0..length. A looping clip's last key repeats its first at the length.
struct AnimationClip {
  std::string path;
  float length = 1;
  std::vector<BoneTrack> tracks;

  // The clip's own time at `time` seconds of play: wrapped into 0..length when looping, else
  // held at its ends.
  float timeAt(double time, bool loop) const;
};

template <>
struct AssetLoader<AnimationClip> {
  static std::shared_ptr<AnimationClip> load(const std::filesystem::path& file, const std::string& path);
};

}  // namespace platform
