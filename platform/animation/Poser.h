#pragma once
#include <map>
#include <memory>
#include <vector>

#include "platform/animation/PoseRig.h"

namespace platform {

class Animator;
class World;

// Builds each animated figure's Pose after its animator has moved on and had its IK pass: every
// layer's state sampled (cross-fading out of the state it left), the layers blended over the base
// by their weights on the bones of their masks, then the IK goals and the look-at target applied.
// A controller's rig resolves the first time a figure uses it; one that does not resolve is
// reported once as a fault of that figure's animator, and its figures stay unposed.
class Poser {
public:
  explicit Poser(World& world) : world_(world) {}

  void pose(Animator& animator);

private:
  const PoseRig* rigFor(const Animator& animator);
  void blendLayer(const PoseRig& rig, const Animator& animator, int layer, Pose& pose);
  void applyIk(const PoseRig& rig, const Animator& animator, Pose& pose) const;

  struct Entry {
    std::shared_ptr<const AnimatorController> controller;  // keeps the key's controller alive
    std::unique_ptr<PoseRig> rig;
  };

  World& world_;
  std::map<const AnimatorController*, Entry> rigs_;
  std::vector<BoneTransform> layerPose_, fromPose_, scratch_;
};

}  // namespace platform
