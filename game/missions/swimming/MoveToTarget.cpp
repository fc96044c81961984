#include "game/missions/swimming/MoveToTarget.h"

#include "platform/core/Time.h"

platform::Vec3 MoveToTarget::towards(const platform::Vec3& from, const platform::Vec3& to, float maxStep) {
  platform::Vec3 gap = to - from;
  float distance = glm::length(gap);
  if (distance <= maxStep || distance == 0) return to;
  return from + gap * (maxStep / distance);
}

void MoveToTarget::onFrame() {
  platform::Transform& self = transform();
  self.setPosition(towards(self.position(), target->position(), speed * time().delta()));
}
