/*
 * Places the rig behind the followed transform late in each frame. followed() picks the transform,
 * and follow() covers the given share of the way there, 1 being a jump.
 */
#include "platform/kit/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/kit/Heading.h"

namespace platform {

namespace {
constexpr const char* kPlayerTag = "Player";
}  // namespace

void ThirdPersonCamera::setFollowDistance(float metres) { followDistance_ = std::max(metres, 0.0f); }

void ThirdPersonCamera::onEnabled() { follow(1); }

void ThirdPersonCamera::onLateFrame() {
  // The share depends on elapsed time, so easing keeps its pace at different frame rates: damping
  // 5 over 0.02 seconds covers about 0.095 of the gap.
  follow(damping > 0 ? 1 - std::exp(-damping * time().delta()) : 1);
}

Transform* ThirdPersonCamera::followed() const {
  if (target) return target.get();
  GameObject* player = player_.get();
  if (!player || !player->activeInHierarchy() || !player->compareTag(kPlayerTag)) {
    player = world().findWithTag(kPlayerTag);
    player_ = player;
  }
  return player ? &player->transform() : nullptr;
}

void ThirdPersonCamera::follow(float blend) {
  const Transform* goal = followed();
  if (!goal) return;
  Vec3 base = goal->position();
  Vec3 ahead = levelDirection(goal->forward(), kForward);
  Vec3 want = base - ahead * followDistance_ + kUp * height;
  transform().setPosition(glm::mix(transform().position(), want, blend));
  // Aimed after the move, since the direction depends on the new position; only the position is
  // eased.
  transform().lookAt(base + kUp * lookHeight);
}

}  // namespace platform
