/*
 * Copies the upper arm rotations of one clip onto the arms collected at start. Each late frame
 * chooses the idle clip or the outcome clip, looks up its left and right tracks and poses each
 * side from a single sample. The outcome is polled from GameplayScript_Handler, not pushed by it.
 */
#include "game/gameplay/CrowdCheer.h"

#include "game/gameplay/GameplayScript_Handler.h"
#include "platform/animation/Animation.h"
#include "platform/core/World.h"

namespace {

const platform::BoneTrack* trackOf(const platform::AnimationClip& clip, const char* bone) {
  // A matching track without rotations is passed over, so the caller never samples an empty one.
  for (const platform::BoneTrack& t : clip.tracks)
    if (t.bone == bone && !t.rotations.empty()) return &t;
  return nullptr;
}

void poseArms(const std::vector<platform::Ref<platform::Transform>>& arms, const platform::BoneTrack* track, float time) {
  if (!track) return;
  const platform::Quat rotation = track->rotationAt(time);
  for (const auto& arm : arms)
    if (arm) arm->setLocalRotation(rotation);
}

}  // namespace

void CrowdCheer::onStart() { collectArms(gameObject()); }

void CrowdCheer::collectArms(platform::GameObject& o) {
  for (const auto& child : o.children()) {
    if (child->name() == "LeftArm") leftArms_.emplace_back(&child->transform());
    if (child->name() == "RightArm") rightArms_.emplace_back(&child->transform());
    collectArms(*child);
  }
}

const platform::AnimationClip* CrowdCheer::outcomeClip() const {
  const GameplayScript_Handler* game = GameplayScript_Handler::gsh.get();
  if (game && game->levelWon()) return cheer.get();
  if (game && game->levelLost()) return dismay.get();
  return nullptr;
}

void CrowdCheer::onLateFrame() {
  const auto* animation = world().find<platform::Animation>();
  if (!animation || !animation->posing()) return;
  const double now = time().realtime();
  // The first outcome that has a clip is kept for good. Without a clip the idle pose goes on and
  // the question is asked again next frame.
  if (outcomeStart_ < 0) {
    outcome_ = outcomeClip();
    if (outcome_) outcomeStart_ = now;
  }
  const platform::AnimationClip* clip = outcomeStart_ >= 0 ? outcome_ : idle.get();
  if (!clip) return;
  // An outcome begun at 100 s is asked for its 2.5 s pose when the clock reads 102.5.
  const float t = clip->timeAt(outcomeStart_ >= 0 ? now - outcomeStart_ : now, true);
  poseArms(leftArms_, trackOf(*clip, "LeftUpperArm"), t);
  poseArms(rightArms_, trackOf(*clip, "RightUpperArm"), t);
}
