/*
 * Adds up a mover's travel as an angle and sets the object's rotation afresh from its rest
 * rotation, so rounding does not build up there.
 */
#include "platform/animation/TravelSpin.h"

#include <cmath>
#include <numbers>

#include "platform/animation/Animation.h"
#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

void TravelSpin::onAwake() { rest_ = transform().localRotation(); }

void TravelSpin::onEnabled() {
  // Travel made while disabled is not rolled: the next spin() only records the place.
  tracking_ = false;
  animation_ = world().find<Animation>();
  if (animation_) animation_->add(*this);
}

void TravelSpin::onDisabled() {
  if (animation_) animation_->remove(*this);
  animation_ = nullptr;
}

void TravelSpin::spin() {
  // The negated test also refuses NaN.
  if (!(radius > 0)) throw Fault("radius", "must be above 0");
  if (glm::length(axle) == 0) throw Fault("axle", "must not be zero");
  const Transform& moving = mover->transform();
  const Vec3 at = moving.position();
  if (tracking_) {
    // At radius 0.34 and ratio 1, moving 0.68 forward adds 2 radians; sideways movement adds
    // nothing.
    angle_ += static_cast<double>(glm::dot(at - last_, moving.forward()) / radius * ratio);
    angle_ = std::remainder(angle_, 2 * std::numbers::pi);
  }
  last_ = at;
  tracking_ = true;
  transform().setLocalRotation(rest_ * glm::angleAxis(static_cast<float>(angle_), glm::normalize(axle)));
}

}  // namespace platform
