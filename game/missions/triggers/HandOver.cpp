#include "game/missions/triggers/HandOver.h"

#include "game/bicycle/SceneLookup.h"
#include "platform/animation/Animator.h"
#include "platform/kit/PathFollower.h"
#include "platform/physics/Collider.h"

namespace hand_over {

bool isPlayer(const platform::Collider& other) { return other.gameObject().compareTag("Player"); }

void showControls(platform::GameObject& root, bool shown) {
  const float scale = shown ? 1.0f : 0.0f;
  root.transform().setLocalScale({scale, scale, scale});
}

void play(platform::GameObject& figure, const std::string& state) {
  bicycle_lookup::component<platform::Animator>(figure, "Animator").play(state);
}

void setOff(platform::GameObject& figure, const std::string& state) {
  play(figure, state);
  bicycle_lookup::component<platform::PathFollower>(figure, "PathFollower").setEnabled(true);
}

}  // namespace hand_over
