#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BodySim.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SimWorld.h"

// The wheel model, run once a step before Bullet's step: first every wheel's suspension, then the
// tyres wheel after wheel, each impulse applied to the body at once so the next wheel sees it:
// - Suspension: a ray from `center` down the up axis finds the ground; the spring-damper force
//   k·(x − x0) + c·ẋ is solved backward-Euler (the force at the end of the step, through the
//   body's effective mass at the contact), which stays stable with stiff springs at 0.02 s. It
//   lengthens the period a little: under 1% while ω·dt ≲ 0.1 with light damping. The ground only
//   pushes, along its normal, and that force is the tyre's load N.
// - Along the tyre: while it grips, the wheel rolls with the ground and the axle torques pass to
//   the body as a force: motor torque / radius, and the brake's torque / radius against the
//   motion, never more than stops it. If that needs more than grip·stiffness·N the tyre slides,
//   passing slideGrip·stiffness·N, and the wheel spins up or locks on its own inertia.
// - Across the tyre: the impulse that cancels the sideways velocity at the contact, capped in the
//   same way by the sideways grip.
// Tyre impulses act at the force-application point, forceAppPointDistance above the contact, to
// tame the roll they cause. Velocities include the gravity of the coming step, so a parked or
// braked body stays put. Dynamic ground takes the opposite impulses.

namespace platform {

namespace {

float sign(float v) { return v < 0 ? -1.0f : 1.0f; }

// The impulse a tyre passes: all of `demand` within grip, else the sliding share.
float tyreImpulse(float demand, const WheelFriction& f, float load, float dt, bool& slides) {
  float hold = f.grip * f.stiffness * load * dt;
  slides = std::abs(demand) > hold;
  if (!slides) return demand;
  return sign(demand) * std::min(std::abs(demand), f.slideGrip * f.stiffness * load * dt);
}

}  // namespace

// The wheel's body and the ground at one contact: velocities as they will be after gravity acts,
// effective inverse masses and impulses.
class WheelCollider::Contact {
public:
  // `ground` is null for a static collider.
  Contact(btRigidBody& body, BodySim* ground, float dt) : body_(body), ground_(ground ? &ground->body() : nullptr), dt_(dt) {}

  btVector3 relativeVelocity(const btVector3& at) const { return velocity(&body_, at) - velocity(ground_, at); }
  float inverseMass(const btVector3& at, const btVector3& dir) const {
    float w = body_.computeImpulseDenominator(at, dir);
    return pushesGround() ? w + ground_->computeImpulseDenominator(at, dir) : w;
  }
  void push(const btVector3& impulse, const btVector3& at) {
    body_.applyImpulse(impulse, at - body_.getCenterOfMassPosition());
    body_.activate(true);
    if (!pushesGround()) return;
    ground_->applyImpulse(-impulse, at - ground_->getCenterOfMassPosition());
    ground_->activate(true);
  }

private:
  bool pushesGround() const { return ground_ && !ground_->isStaticOrKinematicObject(); }
  btVector3 velocity(const btRigidBody* b, const btVector3& at) const {
    if (!b) return {0, 0, 0};
    btVector3 v = b->getVelocityInLocalPoint(at - b->getCenterOfMassPosition());
    return b->isStaticOrKinematicObject() ? v : v + b->getGravity() * dt_;
  }

  btRigidBody& body_;
  btRigidBody* ground_;
  float dt_;
};

void WheelCollider::onEnabled() {
  physics_ = world().find<Physics>();
  if (physics_) physics_->add(*this);
}

void WheelCollider::onDisabled() {
  if (physics_) physics_->remove(*this);
  physics_ = nullptr;
  hit_.reset();
}

float WheelCollider::rpm() const { return spin_ * 60.0f / (2 * std::numbers::pi_v<float>); }

void WheelCollider::suspend(BodySim& body, const SimWorld& world, float dt) {
  hit_.reset();
  ground_ = nullptr;
  if (body.held()) return;
  const Transform& t = transform();
  Vec3 up = t.up();
  Vec3 top = t.transformPoint(center);
  float reach = suspensionDistance + radius;
  std::optional<RayResult> ray =
      world.castRay(toBt(top), toBt(top - up * reach), world.layers().mask(gameObject().layer()), false, &body.body());
  if (!ray) return;
  const SimObject* ground = SimObject::of(*ray->object);
  ground_ = ground ? ground->body : nullptr;
  float compression = std::clamp(suspensionDistance + radius - ray->fraction * reach, 0.0f, suspensionDistance);
  Vec3 steered = glm::angleAxis(glm::radians(steerAngle), up) * t.forward();
  Vec3 normal = toGlm(ray->normal);
  Vec3 along = steered - normal * glm::dot(steered, normal);
  hit_ = WheelHit{toGlm(ray->point), normal, ground ? ground->colliderAt(ray->child) : nullptr};
  hit_->forwardDir = glm::length(along) > 1e-4f ? glm::normalize(along) : steered;
  hit_->sidewaysDir = glm::cross(normal, hit_->forwardDir);
  Contact contact(body.body(), ground_, dt);
  hit_->force = springForce(contact, compression, dt);
}

void WheelCollider::grip(BodySim& body, float dt) {
  if (!hit_) {
    if (!body.held()) spinFreely(dt);
    return;
  }
  Contact contact(body.body(), ground_, dt);
  driveAndBrake(contact, hit_->force, dt);
  holdSideways(contact, hit_->force, dt);
}

// Backward Euler: with the compression rate r' at the end of the step, the impulse is
// J = dt·(k·(x + dt·r' − x0) + c·r') and r' = r − w·J; solved for J. The ground pushes along its
// normal, so a body that pitches or rolls on its springs is not pushed sideways by them.
float WheelCollider::springForce(Contact& c, float compression, float dt) const {
  btVector3 normal = toBt(hit_->normal);
  btVector3 at = toBt(hit_->point);
  float rate = -c.relativeVelocity(at).dot(normal);
  float k = suspensionSpring.spring;
  float stiff = k * dt + suspensionSpring.damper;
  float rest = suspensionSpring.targetPosition * suspensionDistance;
  float impulse = dt * (k * (compression - rest) + stiff * rate) / (1 + dt * c.inverseMass(at, normal) * stiff);
  impulse = std::max(impulse, 0.0f);
  c.push(normal * impulse, at);
  return impulse / dt;
}

void WheelCollider::driveAndBrake(Contact& c, float load, float dt) {
  btVector3 dir = toBt(hit_->forwardDir);
  btVector3 at = toBt(hit_->point + transform().up() * forceAppPointDistance);
  float speed = c.relativeVelocity(at).dot(dir);
  float w = c.inverseMass(at, dir);
  float drive = motorTorque * dt / radius;
  float rolling = speed + w * drive;
  float brake = -sign(rolling) * std::min(std::abs(brakeTorque) * dt / radius, std::abs(rolling) / w);
  bool slides = false;
  float impulse = tyreImpulse(drive + brake, forwardFriction, load, dt, slides);
  c.push(dir * impulse, at);
  float ground = speed + w * impulse;
  if (slides) {
    spin_ -= impulse * radius / spinInertia();
    spinFreely(dt);
  } else {
    spin_ = ground / radius;
  }
  hit_->forwardSlip = spin_ * radius - ground;
}

void WheelCollider::holdSideways(Contact& c, float load, float dt) {
  btVector3 dir = toBt(hit_->sidewaysDir);
  btVector3 at = toBt(hit_->point + transform().up() * forceAppPointDistance);
  float speed = c.relativeVelocity(at).dot(dir);
  float w = c.inverseMass(at, dir);
  bool slides = false;
  float impulse = tyreImpulse(-speed / w, sidewaysFriction, load, dt, slides);
  c.push(dir * impulse, at);
  hit_->sidewaysSlip = speed + w * impulse;
}

// The wheel's own spin under the axle torques, in the air or while the tyre slides.
void WheelCollider::spinFreely(float dt) {
  spin_ += motorTorque * dt / spinInertia();
  float brakeStep = std::abs(brakeTorque) * dt / spinInertia();
  spin_ -= sign(spin_) * std::min(std::abs(spin_), brakeStep);
}

}  // namespace platform
