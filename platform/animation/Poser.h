#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/BoundClip.h"
#include "platform/animation/PoseRig.h"

namespace platform {

class Animator;
class FigureLook;
class World;

// Builds each animated figure's Pose after its animator has moved on and had its IK pass: every
// layer's state sampled (cross-fading out of the state it left), the layers blended over the base
// by their weights on the bones of their masks, then the IK goals and the look-at target applied.
// A controller's rig resolves the first time a figure uses it; one that does not resolve is
// reported once as a fault of that figure's animator, and its figures stay unposed.
//
// A figure look without an Animator is posed by its idle clip, looped on the world's scaled time;
// a clip that does not fit the look's skeleton is reported once as a fault of the look.
class Poser {
public:
  explicit Poser(World& world) : world_(world) {}

  void pose(Animator& animator);
  void poseIdle(FigureLook& figure);

private:
  const PoseRig* rigFor(const Animator& animator);
  void blendLayer(const PoseRig& rig, const Animator& animator, int layer, Pose& pose);
  void applyIk(const PoseRig& rig, const Animator& animator, Pose& pose) const;

  struct IdleRig {
    std::shared_ptr<const AnimationClip> clip;  // keeps the key's clip alive
    std::shared_ptr<const Skeleton> skeleton;  // null when the clip does not fit it
    std::unique_ptr<BoundClip> bound;
  };
  const IdleRig* idleRigFor(const FigureLook& figure);

  struct Entry {
    std::shared_ptr<const AnimatorController> controller;  // keeps the key's controller alive
    std::unique_ptr<PoseRig> rig;
  };

  World& world_;
  std::map<const AnimatorController*, Entry> rigs_;
  // By clip and the skeleton's path.
  std::map<std::pair<const AnimationClip*, std::string>, IdleRig> idleRigs_;
  std::vector<BoneTransform> layerPose_, fromPose_, scratch_;
};

}  // namespace platform
