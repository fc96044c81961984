/*
 * Turns an animator's playback state, or a look's idle clip, into bone transforms. An animated
 * pose starts from the bind pose, takes the layers in index order, has its model transforms
 * updated, and only then is bent towards its limb and head targets. Rigs are resolved on first use
 * and kept in maps, failed ones included, so a bad asset is not loaded again on each call. The
 * sampling buffers are members that both paths overwrite, so calls on one Poser must not overlap.
 */
#include "platform/animation/Poser.h"

#include <fmt/format.h>

#include "platform/animation/Animator.h"
#include "platform/animation/FigureLook.h"
#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

void Poser::pose(Animator& animator) {
  const PoseRig* rig = rigFor(animator);
  if (!rig) return;
  const Skeleton& skeleton = rig->skeleton();
  Pose& pose = animator.pose_;
  if (pose.boneCount() != skeleton.boneCount()) pose = Pose(skeleton);
  // The layers mix into whatever the pose holds, so without this reset the last call's blend and
  // IK would leak into this one.
  for (int b = 0; b < skeleton.boneCount(); ++b) pose.local(b) = skeleton.bones[static_cast<std::size_t>(b)].bind;
  for (int layer = 0; layer < animator.layerCount(); ++layer) blendLayer(*rig, animator, layer, pose);
  pose.updateModel();
  applyIk(*rig, animator, pose);
  animator.posed_ = true;
}

const PoseRig* Poser::rigFor(const Animator& animator) {
  const std::shared_ptr<const AnimatorController>& controller = animator.running_;
  if (!controller) return nullptr;
  // An address is enough as a key because the entry owns its controller: a freed one's address
  // could be reused and find the wrong rig.
  auto it = rigs_.find(controller.get());
  if (it == rigs_.end()) {
    auto rig = std::make_unique<PoseRig>(*controller, world_.assets());
    // Only the first problem is raised. The rig is stored below all the same, which keeps the
    // report from repeating.
    if (!rig->problems().empty())
      world_.guard(animator, "pose", [&] { throw Fault("", rig->problems().front()); });
    it = rigs_.emplace(controller.get(), Entry{controller, std::move(rig)}).first;
  }
  return it->second.rig->usable() ? it->second.rig.get() : nullptr;
}

void Poser::blendLayer(const PoseRig& rig, const Animator& animator, int layer, Pose& pose) {
  const Animator::LayerPlayback p = animator.playback(layer);
  // Layer 0 counts in full whatever weight its playback carries. A higher layer at 0.25 goes a
  // quarter of the way from the result beneath it to its own pose.
  const float weight = layer == 0 ? 1.0f : p.weight;
  if (weight <= 0) return;
  const auto& bind = rig.skeleton().bones;
  layerPose_.resize(bind.size());
  for (std::size_t b = 0; b < bind.size(); ++b) layerPose_[b] = bind[b].bind;
  // Both sides of a cross-fade start from the bind pose, so a bone keyed in only one state fades
  // to or from rest.
  fromPose_ = layerPose_;
  rig.sample(layer, p.state, p.played, animator, layerPose_, scratch_);
  // A negative index means no state is being left. At fade 0.25 the pose is still three quarters
  // the old state's.
  if (p.from >= 0) {
    rig.sample(layer, p.from, p.fromPlayed, animator, fromPose_, scratch_);
    for (std::size_t b = 0; b < bind.size(); ++b) layerPose_[b] = mix(fromPose_[b], layerPose_[b], p.fade);
  }
  for (int b = 0; b < pose.boneCount(); ++b)
    if (rig.moves(layer, b)) pose.local(b) = mix(pose.local(b), layerPose_[static_cast<std::size_t>(b)], weight);
}

void Poser::poseIdle(FigureLook& figure) {
  const IdleRig* rig = figure.idle && figure.look ? idleRigFor(figure) : nullptr;
  // Set before the early return, so a look that has lost its clip or rig does not go on counting
  // as posed.
  figure.idlePosed_ = rig != nullptr;
  if (!rig) return;
  const auto& bind = rig->skeleton->bones;
  Pose& pose = figure.idlePose_;
  if (pose.boneCount() != rig->skeleton->boneCount()) pose = Pose(*rig->skeleton);
  layerPose_.resize(bind.size());
  for (std::size_t b = 0; b < bind.size(); ++b) layerPose_[b] = bind[b].bind;
  rig->bound->apply(world_.time().time(), true, layerPose_);
  for (int b = 0; b < pose.boneCount(); ++b) pose.local(b) = layerPose_[static_cast<std::size_t>(b)];
  pose.updateModel();
}

const Poser::IdleRig* Poser::idleRigFor(const FigureLook& figure) {
  auto key = std::make_pair(figure.idle.get(), figure.look->skeleton);
  auto it = idleRigs_.find(key);
  if (it == idleRigs_.end()) {
    // The skeleton is filled in only once the clip has bound without problems. Until then its null
    // marks the entry as failed, which the return below relies on.
    IdleRig rig{figure.idle, nullptr, nullptr};
    std::vector<std::string> problems;
    try {
      std::shared_ptr<const Skeleton> skeleton = world_.assets().load<Skeleton>(figure.look->skeleton);
      rig.bound = std::make_unique<BoundClip>(figure.idle, *skeleton, fmt::format("idle clip '{}'", figure.idle->path),
                                              problems);
      if (problems.empty()) rig.skeleton = std::move(skeleton);
    } catch (const AssetError& e) {
      problems.push_back(e.what());
    }
    if (!problems.empty()) world_.guard(figure, "pose", [&] { throw Fault("idle", problems.front()); });
    it = idleRigs_.emplace(std::move(key), std::move(rig)).first;
  }
  return it->second.skeleton ? &it->second : nullptr;
}

// The goals are in world space; the pose is relative to the figure's object.
void Poser::applyIk(const PoseRig& rig, const Animator& animator, Pose& pose) const {
  const Transform& figure = animator.gameObject().transform();
  // Undoes the figure's own turn: with figure and goal both turned 90 degrees about the same axis,
  // the limb gets the identity rotation.
  const Quat toModel = glm::inverse(figure.rotation());
  for (IkGoal goal : {IkGoal::LeftHand, IkGoal::RightHand, IkGoal::LeftFoot, IkGoal::RightFoot}) {
    const IkTarget& target = animator.ikGoal(goal);
    const Limb* limb = rig.limb(goal);
    if (!limb || (target.positionWeight <= 0 && target.rotationWeight <= 0)) continue;
    reachTwoBone(pose, *limb, figure.inverseTransformPoint(target.position), target.positionWeight,
                 toModel * target.rotation, target.rotationWeight);
  }
  const LookAtTarget& look = animator.lookAt();
  if (rig.head() >= 0) lookAt(pose, rig.head(), figure.inverseTransformPoint(look.position), look.weight);
}

}  // namespace platform
