/*
 * Loads keyframed clips from JSON and samples them at a time. Loading refuses a length that is not
 * positive, key times that do not rise strictly within the clip, and tracks without keys, and it
 * scales rotations to unit length. Sampling finds the two keys around a time and blends them. It
 * repeats none of those checks, so a track built in code must keep the same rules.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <set>
#include <tuple>

#include "platform/animation/AssetJson.h"
#include "platform/animation/BoneTransform.h"

namespace platform {

using namespace assetjson;

namespace {

// The keys around `time`, and how far `time` is from the first toward the second.
template <class Value>
std::tuple<const Value&, const Value&, float> around(const std::vector<Keyframe<Value>>& keys, float time) {
  // Finds the first key strictly later than `time`, so a time equal to a key's yields that key's
  // value. With keys at 0, 0.5 and 1, time 0.6 gives the keys at 0.5 and 1 and a share of 0.2.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe<Value>& k) { return t < k.time; });
  // The keys must not be empty, as front() needs an element.
  if (next == keys.begin()) return {keys.front().value, keys.front().value, 0.0f};
  if (next == keys.end()) return {keys.back().value, keys.back().value, 0.0f};
  const Keyframe<Value>& before = *(next - 1);
  // Strictly rising key times keep this divisor above 0.
  return {before.value, next->value, (time - before.time) / (next->time - before.time)};
}

}  // namespace

Quat BoneTrack::rotationAt(float time) const {
  const auto [from, to, t] = around(rotations, time);
  return slerpShortest(from, to, t);
}

Vec3 BoneTrack::positionAt(float time) const {
  const auto [from, to, t] = around(positions, time);
  return glm::mix(from, to, t);
}

// With a length of 2, time 5 gives 1 when looping and 2 when not; time -0.5 gives 1.5 and 0.
float AnimationClip::timeAt(double time, bool loop) const {
  if (!loop) return static_cast<float>(std::clamp(time, 0.0, static_cast<double>(length)));
  // fmod keeps the sign of `time`, so a negative remainder is moved up by one length. A whole
  // multiple of the length wraps to 0, not to the length.
  const double wrapped = std::fmod(time, static_cast<double>(length));
  return static_cast<float>(wrapped < 0 ? wrapped + length : wrapped);
}

namespace {

// A key row [t, v1 .. vN] at a time after the previous key's and within the clip.
template <std::size_t N>
std::array<float, N> readRow(const Json& row, float& lastTime, float length, const std::string& where) {
  if (!row.is_array() || row.size() != N + 1 ||
      !std::all_of(row.begin(), row.end(), [](const Json& e) { return e.is_number(); }))
    refuse(where, fmt::format("needs [time, then {} numbers]", N));
  const float time = toFloat(row[0], "time", where);
  if (time < 0 || time > length) refuse(where, fmt::format("time {} is outside the clip's 0..{}", time, length));
  if (time <= lastTime) refuse(where, fmt::format("time {} does not come after the key before it", time));
  // Hands the key's time back to the caller, which stores it with the values and passes it in
  // again for the next row.
  lastTime = time;
  std::array<float, N> values{};
  for (std::size_t i = 0; i < N; ++i) values[i] = toFloat(row[i + 1], "a value", where);
  return values;
}

void readRotations(const Json& rows, float length, BoneTrack& track, const std::string& where) {
  // Lies below the lowest allowed time, so a first key at 0 counts as later.
  float last = -1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string at = fmt::format("{}: rotation key {}", where, i + 1);
    const auto [w, x, y, z] = readRow<4>(rows[i], last, length, at);
    const Quat q{w, x, y, z};
    const float size = glm::length(q);
    // Written as a negated test so that a NaN length is refused too.
    if (!(size > 1e-6f)) refuse(at, "is not a rotation: its length is 0");
    // Sampling expects unit rotations, so a key of 2, 0, 0, 0 is stored as 1, 0, 0, 0.
    track.rotations.push_back({last, q / size});
  }
}

void readPositions(const Json& rows, float length, BoneTrack& track, const std::string& where) {
  float last = -1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto [x, y, z] = readRow<3>(rows[i], last, length, fmt::format("{}: position key {}", where, i + 1));
    track.positions.push_back({last, Vec3{x, y, z}});
  }
}

BoneTrack readTrack(const Json& j, float length, const std::string& where) {
  expectObject(j, {"bone", "rotations", "positions"}, where);
  BoneTrack track;
  track.bone = text(j, "bone", where);
  const std::string at = fmt::format("{} '{}'", where, track.bone);
  readRotations(array(j, "rotations", at), length, track, at);
  readPositions(array(j, "positions", at), length, track, at);
  // Either kind of key may be missing, but not both.
  if (track.rotations.empty() && track.positions.empty()) refuse(at, "has no keys");
  return track;
}

}  // namespace

std::shared_ptr<AnimationClip> AssetLoader<AnimationClip>::load(const std::filesystem::path& file,
                                                                const std::string& path) {
  const std::string where = fmt::format("clip '{}'", path);
  const Json j = parse(file, where);
  expectObject(j, {"length", "tracks"}, where);
  auto clip = std::make_shared<AnimationClip>();
  clip->path = path;
  // Gives a missing length its own message, apart from the one for a length that is not positive.
  if (!member(j, "length")) refuse(where, "needs a \"length\" in seconds");
  // Read before the tracks, because each key time is checked against it.
  clip->length = number(j, "length", 0, where);
  if (!(clip->length > 0)) refuse(where, "\"length\" is not positive");
  const Json& tracks = array(j, "tracks", where);
  // Shared by all tracks of the clip, so that a bone named twice can be noticed.
  std::set<std::string> seen;
  for (const Json& t : tracks) {
    clip->tracks.push_back(readTrack(t, clip->length, where + ": track"));
    expectNew(seen, clip->tracks.back().bone, "track of bone", where);
  }
  return clip;
}

}  // namespace platform
