/*
 * Implements the shared steps by tag check, root scaling and component lookup on the given figure.
 */
#include "game/missions/triggers/HandOver.h"

#include "platform/animation/Animator.h"
#include "platform/core/FindOrFault.h"
#include "platform/kit/PathFollower.h"
#include "platform/physics/Collider.h"

namespace hand_over {

bool isPlayer(const platform::Collider& other) { return other.gameObject().compareTag("Player"); }

void showControls(platform::GameObject& root, bool shown) {
  // Showing sets the scale to exactly 1 on each axis, replacing any other scale the root had.
  const float scale = shown ? 1.0f : 0.0f;
  root.transform().setLocalScale({scale, scale, scale});
}

void play(platform::GameObject& figure, const std::string& state) {
  platform::findOrFault::component<platform::Animator>(figure, "Animator").play(state);
}

void setOff(platform::GameObject& figure, const std::string& state) {
  play(figure, state);
  // Enabled after the animation has been requested, so the figure moves in its new state.
  platform::findOrFault::component<platform::PathFollower>(figure, "PathFollower").setEnabled(true);
}

}  // namespace hand_over
