/*
 * Passes a component's physics calls on to the Bullet body held by its BodySim. Enabling registers
 * the component with the world's Physics, and disabling takes it out again. The accessors go
 * through sim(), which throws while there is no simulation. Velocity and force writes also
 * activate the body, because Bullet does not move a sleeping one.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BodySim.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Physics.h"

namespace platform {

BodySim& Rigidbody::sim() const {
  if (!sim_) throw Fault("", "the Rigidbody of " + gameObject().path() + " is not simulated");
  return *sim_;
}

void Rigidbody::onEnabled() {
  // Kept so that onDisabled removes the body from the same Physics that took it; null when the
  // world has none.
  physics_ = world().find<Physics>();
  if (physics_) physics_->add(*this);
}

void Rigidbody::onDisabled() {
  if (physics_) physics_->remove(*this);
  physics_ = nullptr;
}

Vec3 Rigidbody::velocity() const { return toGlm(sim().body().getLinearVelocity()); }

void Rigidbody::setVelocity(const Vec3& v) {
  btRigidBody& b = sim().body();
  b.setLinearVelocity(toBt(v));
  b.activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return toGlm(sim().body().getAngularVelocity()); }

void Rigidbody::setAngularVelocity(const Vec3& w) {
  btRigidBody& b = sim().body();
  // Bullet's setter does not apply the angular factor, so locked axes are zeroed here: a factor of
  // (0, 1, 0) turns (1, 2, 3) into (0, 2, 0).
  b.setAngularVelocity(toBt(w) * b.getAngularFactor());
  b.activate(true);
}

Vec3 Rigidbody::centerOfMass() const { return sim().centerOfMass(); }

void Rigidbody::setCenterOfMass(const Vec3& local) { sim().setCenterOfMass(local); }

Vec3 Rigidbody::worldCenterOfMass() const { return toGlm(sim().body().getCenterOfMassPosition()); }

Vec3 Rigidbody::inertiaTensor() const { return sim().inertia(); }

void Rigidbody::setInertiaTensor(const Vec3& diagonal) {
  sim().setInertia(diagonal);
  sim().body().activate(true);
}

// Forces add up in the body until the next step, while impulses and velocity changes act at once.
// Acceleration is multiplied by mass to cancel Bullet's division: 3 m/s² on 2 kg is 6 N.
// VelocityChange applies the linear factor itself, as Bullet's force and impulse calls do inside.
void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
  btRigidBody& b = sim().body();
  btVector3 f = toBt(force);
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(f); break;
    case ForceMode::Acceleration: b.applyCentralForce(f * mass); break;
    case ForceMode::Impulse: b.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor()); break;
  }
  b.activate(true);
}

void Rigidbody::addRelativeForce(const Vec3& localForce, ForceMode mode) {
  addForce(transform().rotation() * localForce, mode);
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
  btRigidBody& b = sim().body();
  btVector3 t = toBt(torque);
  switch (mode) {
    case ForceMode::Force: b.applyTorque(t); break;
    case ForceMode::Acceleration: {
      // Torque = R · I · Rᵀ · α with the diagonal tensor I of the body's frame.
      const btMatrix3x3& r = b.getWorldTransform().getBasis();
      // For a body turned 90° about z with I = (2, 3, 4), a world acceleration of (0, 1, 0) is (1,
      // 0, 0) in its frame and gives a world torque of (0, 2, 0).
      b.applyTorque(r * (toBt(sim().inertia()) * (r.transpose() * t)));
      break;
    }
    case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor()); break;
  }
  b.activate(true);
}

void Rigidbody::addRelativeTorque(const Vec3& localTorque, ForceMode mode) {
  addTorque(transform().rotation() * localTorque, mode);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode) {
  btRigidBody& b = sim().body();
  btVector3 f = toBt(force);
  // Bullet takes the point relative to the centre of mass; with a zero arm the force causes no
  // spin.
  btVector3 arm = toBt(worldPosition) - b.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: b.applyForce(f, arm); break;
    case ForceMode::Acceleration: b.applyForce(f * mass, arm); break;
    case ForceMode::Impulse: b.applyImpulse(f, arm); break;
    // Only the linear change is independent of mass; the spin still depends on the inertia tensor.
    case ForceMode::VelocityChange: b.applyImpulse(f * mass, arm); break;
  }
  b.activate(true);
}

void Rigidbody::setPosition(const Vec3& position) {
  // Fetched first, so that a body without a simulation throws before its transform has changed.
  BodySim& s = sim();
  transform().setPosition(position);
  s.teleport({transform().position(), transform().rotation()});
}

void Rigidbody::setRotation(const Quat& rotation) {
  BodySim& s = sim();
  transform().setRotation(rotation);
  s.teleport({transform().position(), transform().rotation()});
}

}  // namespace platform
