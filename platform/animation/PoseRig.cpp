/*
 * Resolves a controller's names into bone indices and bound clips once, then samples its states by
 * index. Missing assets and bones are collected in problems_ while the rest is still resolved,
 * except that without a skeleton nothing more is. sample works on what the constructor stored: it
 * plays a lone clip directly, or blends several by weights taken from the animator's parameters.
 */
#include "platform/animation/PoseRig.h"

#include <cmath>
#include <cstdint>
#include <string_view>
#include <fmt/format.h>

#include "platform/animation/Animator.h"
#include "platform/animation/BlendSpace.h"

namespace platform {

namespace {

// A clip's length may differ from its state's by the rounding of the numbers in their files.
constexpr float kLengthSlack = 1e-4f;

// A share of a cycle in [0, 1) that stays the same for a name across runs and builds: the name's
// FNV-1a hash, its bits mixed so that names differing in one letter land far apart.
double figurePhase(std::string_view name) {
  std::uint32_t h = 2166136261u;
  // Read as unsigned char so that bytes above 127 hash alike whether or not char is signed.
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  // The divisor is 2^32, so even the largest hash stays below 1.
  return h / 4294967296.0;
}

struct LimbBones {
  IkGoal goal;
  const char* root;
  const char* middle;
  const char* end;
  Vec3 bendHint;  // elbows bend back, knees forward
};
constexpr LimbBones kLimbs[] = {
    {IkGoal::LeftHand, "LeftUpperArm", "LeftLowerArm", "LeftHand", {0, 0, -1}},
    {IkGoal::RightHand, "RightUpperArm", "RightLowerArm", "RightHand", {0, 0, -1}},
    {IkGoal::LeftFoot, "LeftUpperLeg", "LeftLowerLeg", "LeftFoot", {0, 0, 1}},
    {IkGoal::RightFoot, "RightUpperLeg", "RightLowerLeg", "RightFoot", {0, 0, 1}},
};
constexpr const char* kHead = "Head";

template <class T>
std::shared_ptr<const T> loadOrNote(Assets& assets, const std::string& path, std::vector<std::string>& problems) {
  try {
    return assets.load<T>(path);
  } catch (const AssetError& e) {
    // Only an AssetError becomes a problem and a null result; other exceptions pass through.
    problems.push_back(e.what());
    return nullptr;
  }
}

}  // namespace

PoseRig::PoseRig(const AnimatorController& controller, Assets& assets) : where_(fmt::format("controller '{}'", controller.path)) {
  if (controller.skeleton.empty()) {
    problems_.push_back(where_ + ": names no \"skeleton\" for its clips");
    return;
  }
  skeleton_ = loadOrNote<Skeleton>(assets, controller.skeleton, problems_);
  if (!skeleton_) return;
  for (const AnimatorLayer& layer : controller.layers) resolveLayer(layer, assets);
  resolveLimbs();
}

void PoseRig::resolveLayer(const AnimatorLayer& layer, Assets& assets) {
  LayerRig rig;
  // An empty mask means the layer covers every bone; otherwise just the listed bones are set to 1.
  rig.mask.assign(skeleton_->bones.size(), layer.mask.empty() ? 1 : 0);
  for (const std::string& bone : layer.mask) {
    const int b = skeleton_->findBone(bone);
    if (b < 0)
      problems_.push_back(fmt::format("{}: layer '{}': mask bone '{}' is not on skeleton '{}'", where_, layer.name,
                                      bone, skeleton_->path));
    else
      rig.mask[b] = 1;
  }
  for (const AnimatorState& state : layer.states) {
    // Holds the address of the controller's state, so the controller must outlive the rig.
    StateRig s{&state, {}};
    for (const StateMotion& m : state.motions) resolveMotion(state, m, assets, s);
    // Added even if no clip loaded, since sample finds a state by its index in the layer.
    rig.states.push_back(std::move(s));
  }
  layers_.push_back(std::move(rig));
}

void PoseRig::resolveMotion(const AnimatorState& state, const StateMotion& motion, Assets& assets, StateRig& out) {
  std::shared_ptr<const AnimationClip> clip = loadOrNote<AnimationClip>(assets, motion.clip, problems_);
  // The failure is already noted; the state goes on with its other clips, and weights sees only
  // those.
  if (!clip) return;
  const std::string at = fmt::format("{}: state '{}': clip '{}'", where_, state.name, clip->path);
  // A mismatch is reported but the clip stays in use, as play scales by the clip's own length.
  if (std::abs(clip->length - state.length) > kLengthSlack)
    problems_.push_back(fmt::format("{}: lasts {} s, the state {} s", at, clip->length, state.length));
  out.motions.push_back({BoundClip(clip, *skeleton_, at, problems_), motion.at});
}

void PoseRig::resolveLimbs() {
  for (const LimbBones& l : kLimbs) {
    Limb limb{skeleton_->findBone(l.root), skeleton_->findBone(l.middle), skeleton_->findBone(l.end), l.bendHint};
    // Stored by goal, so the order of kLimbs does not matter; a limb lacking a bone is stored too,
    // and limb() returns null for it.
    limbs_[static_cast<std::size_t>(l.goal)] = limb;
  }
  head_ = skeleton_->findBone(kHead);
}

const Limb* PoseRig::limb(IkGoal goal) const {
  const Limb& l = limbs_[static_cast<std::size_t>(goal)];
  return l.root >= 0 && l.middle >= 0 && l.end >= 0 ? &l : nullptr;
}

void PoseRig::play(const Motion& motion, double played, bool loop, std::vector<BoneTransform>& out) {
  // `played` counts cycles, not seconds: 1.25 of a 2 s clip is 2.5 s, which wraps to 0.5 s when
  // looping.
  motion.clip.apply(played * motion.clip.clip().length, loop, out);
}

std::vector<float> PoseRig::weights(const StateRig& state, const Animator& animator) const {
  const std::vector<int>& parameters = state.state->blendParameters;
  // Needs at least one blend parameter; with just one, y is 0.
  const Vec2 at{animator.floatAt(parameters[0]), parameters.size() > 1 ? animator.floatAt(parameters[1]) : 0.0f};
  std::vector<Vec2> points;
  for (const Motion& m : state.motions) points.push_back(m.at);
  return blendWeights(points, at);
}

void PoseRig::sample(int layer, int state, double played, const Animator& animator, std::vector<BoneTransform>& out,
                     std::vector<BoneTransform>& scratch) const {
  const StateRig& s = layers_[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  if (s.motions.empty()) return;
  if (s.state->phaseByFigure) played += figurePhase(animator.gameObject().name());
  // A lone clip needs no weights, so its state may have no blend parameters.
  if (s.motions.size() == 1) return play(s.motions.front(), played, s.state->loop, out);
  const std::vector<float> w = weights(s, animator);
  // Each clip is played over this copy, so a bone it does not key keeps its incoming transform,
  // not one left by the clip before.
  const std::vector<BoneTransform> start = out;
  float total = 0;
  for (std::size_t i = 0; i < s.motions.size(); ++i) {
    if (w[i] <= 0) continue;
    scratch = start;
    play(s.motions[i], played, s.state->loop, scratch);
    // With weights 0.5, 0.3 and 0.2 the first clip is copied, the second mixed in at 0.3 / 0.8 =
    // 0.375 and the third at 0.2, which leaves positions weighted 0.5, 0.3 and 0.2.
    total += w[i];
    // Each clip joins the running mix at its share of the weight so far.
    for (std::size_t b = 0; b < out.size(); ++b) out[b] = total == w[i] ? scratch[b] : mix(out[b], scratch[b], w[i] / total);
  }
}

}  // namespace platform
