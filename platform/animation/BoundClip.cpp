/*
 * Looks up each track's bone index once, so that sampling needs no search by name.
 */
#include "platform/animation/BoundClip.h"

#include <fmt/format.h>

namespace platform {

BoundClip::BoundClip(std::shared_ptr<const AnimationClip> clip, const Skeleton& skeleton, const std::string& where,
                     std::vector<std::string>& problems)
    : clip_(std::move(clip)) {
  for (const BoneTrack& track : clip_->tracks) {
    const int bone = skeleton.findBone(track.bone);
    if (bone < 0) problems.push_back(fmt::format("{}: bone '{}' is not on skeleton '{}'", where, track.bone, skeleton.path));
    // Pushed for a missing bone too, as apply pairs tracks and bones by index.
    boneOfTrack_.push_back(bone);
  }
}

void BoundClip::apply(double seconds, bool loop, std::vector<BoneTransform>& out) const {
  const float time = clip_->timeAt(seconds, loop);
  for (std::size_t k = 0; k < clip_->tracks.size(); ++k) {
    if (boneOfTrack_[k] < 0) continue;
    const BoneTrack& track = clip_->tracks[k];
    BoneTransform& bone = out[static_cast<std::size_t>(boneOfTrack_[k])];
    // A channel without keys leaves the bone's value in `out` as it was, so the caller must fill
    // `out` beforehand; scale is not touched.
    if (!track.rotations.empty()) bone.rotation = track.rotationAt(time);
    if (!track.positions.empty()) bone.position = track.positionAt(time);
  }
}

}  // namespace platform
