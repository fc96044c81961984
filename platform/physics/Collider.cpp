/*
 * Joins the world's Physics while enabled and passes field changes on to the collider's simulation
 * side, if it has one.
 */
#include "platform/physics/Collider.h"

#include "platform/core/World.h"
#include "platform/physics/ColliderSim.h"
#include "platform/physics/Physics.h"

namespace platform {

void Collider::setTrigger(bool on) {
  isTrigger = on;
  if (sim_) sim_->sync();
}

void Collider::onFieldsWritten() {
  if (sim_) sim_->sync();
}

Rigidbody* Collider::attachedRigidbody() const { return physics_ ? physics_->bodyOf(*this) : nullptr; }

void Collider::onEnabled() {
  physics_ = world().find<Physics>();
  if (physics_) physics_->add(*this);
}

void Collider::onDisabled() {
  if (physics_) physics_->remove(*this);
  // From here attachedRigidbody returns null until the collider is enabled again.
  physics_ = nullptr;
}

}  // namespace platform
