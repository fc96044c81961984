#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/BoundClip.h"
#include "platform/animation/Ik.h"
#include "platform/animation/PoseIk.h"
#include "platform/animation/Skeleton.h"

namespace platform {

class Animator;

// A controller's skeleton, clips and layer masks resolved once for posing: each clip track bound
// to its bone, each layer's mask as a flag a bone, and the limbs and head the IK pass moves.
class PoseRig {
public:
  // Loads the skeleton and clips through `assets`. What does not resolve (a missing or malformed
  // file, a clip whose length is not its state's, a bone the skeleton lacks) is listed in problems().
  PoseRig(const AnimatorController& controller, Assets& assets);

  const std::vector<std::string>& problems() const { return problems_; }
  // Only a rig without problems poses.
  bool usable() const { return skeleton_ && problems_.empty(); }
  // The skeleton loaded, whatever else did not resolve: its limbs and head are known.
  bool hasSkeleton() const { return skeleton_ != nullptr; }
  const Skeleton& skeleton() const { return *skeleton_; }

  // The state's pose at normalized time `played` (loops counted on) written over `out`, which holds
  // the bind pose or the pose to keep for bones no clip keys. A blend reads its parameters from
  // `animator`, and a state posed by figure adds the phase of `animator`'s object. `scratch` is
  // working space.
  void sample(int layer, int state, double played, const Animator& animator, std::vector<BoneTransform>& out,
              std::vector<BoneTransform>& scratch) const;

  bool moves(int layer, int bone) const { return layers_[layer].mask[bone] != 0; }
  // A limb whose bones are all on the skeleton, or null.
  const Limb* limb(IkGoal goal) const;
  int head() const { return head_; }

private:
  struct Motion {
    BoundClip clip;
    Vec2 at;
  };
  struct StateRig {
    const AnimatorState* state;
    std::vector<Motion> motions;
  };
  struct LayerRig {
    std::vector<StateRig> states;
    std::vector<char> mask;  // a flag a bone
  };

  void resolveLayer(const AnimatorLayer& layer, Assets& assets);
  void resolveMotion(const AnimatorState& state, const StateMotion& motion, Assets& assets, StateRig& out);
  void resolveLimbs();
  // The motion at normalized time `played` (loops counted on).
  static void play(const Motion& motion, double played, bool loop, std::vector<BoneTransform>& out);
  std::vector<float> weights(const StateRig& state, const Animator& animator) const;

  std::string where_;
  std::shared_ptr<const Skeleton> skeleton_;
  std::vector<LayerRig> layers_;
  std::array<Limb, kIkGoalCount> limbs_{};
  int head_ = -1;
  std::vector<std::string> problems_;
};

}  // namespace platform
