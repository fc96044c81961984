/*
 * Steps the object toward its target each frame, with the step length scaled by frame time: speed
 * 3 over 0.5 s allows 1.5 units.
 */
#include "game/missions/swimming/MoveToTarget.h"

#include "platform/core/Fault.h"
#include "platform/core/Format.h"
#include "platform/core/Time.h"

platform::Vec3 MoveToTarget::towards(const platform::Vec3& from, const platform::Vec3& to, float maxStep) {
  platform::Vec3 gap = to - from;
  float distance = glm::length(gap);
  // Returning the target itself avoids overshoot and a division by zero. With a maxStep of 2, a
  // gap of 10 is scaled by 0.2, while a gap of 1.5 lands on the target.
  if (distance <= maxStep || distance == 0) return to;
  return from + gap * (maxStep / distance);
}

void MoveToTarget::onFrame() {
  // A negative speed would carry the object away from its target without end.
  if (speed < 0) throw platform::Fault("speed", "speed " + platform::formatNumber(speed) + " is negative");
  platform::Transform& self = transform();
  self.setPosition(towards(self.position(), target->position(), speed * time().delta()));
}
