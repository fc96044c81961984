#include "platform/kit/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/kit/Heading.h"

namespace platform {

void ThirdPersonCamera::setFollowDistance(float metres) { followDistance_ = std::max(metres, 0.0f); }

void ThirdPersonCamera::onEnabled() {
  if (target) follow(1);
}

void ThirdPersonCamera::onLateFrame() {
  follow(damping > 0 ? 1 - std::exp(-damping * time().delta()) : 1);
}

void ThirdPersonCamera::follow(float blend) {
  Vec3 base = target->position();
  Vec3 ahead = levelDirection(target->forward(), kForward);
  Vec3 want = base - ahead * followDistance_ + kUp * height;
  transform().setPosition(glm::mix(transform().position(), want, blend));
  transform().lookAt(base + kUp * lookHeight);
}

}  // namespace platform
