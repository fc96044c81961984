#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/BoneTransform.h"
#include "platform/animation/Skeleton.h"

namespace platform {

// A clip's tracks bound to the bones of a skeleton once, for sampling it every frame.
class BoundClip {
public:
  // Each track whose bone the skeleton lacks is listed in `problems`, prefixed with `where`, and
  // left out of sampling.
  BoundClip(std::shared_ptr<const AnimationClip> clip, const Skeleton& skeleton, const std::string& where,
            std::vector<std::string>& problems);

  const AnimationClip& clip() const { return *clip_; }
  // The clip at `seconds` of play (wrapped when looping, else held at its ends) written over the
  // bones it keys in `out`, a transform a bone of the skeleton.
  void apply(double seconds, bool loop, std::vector<BoneTransform>& out) const;

private:
  std::shared_ptr<const AnimationClip> clip_;
  std::vector<int> boneOfTrack_;  // -1 for a bone the skeleton lacks
};

}  // namespace platform
