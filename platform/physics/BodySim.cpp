#include "platform/physics/BodySim.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderSim.h"
#include "platform/physics/MassProperties.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SimWorld.h"

namespace platform {

namespace {

constexpr float kMinMass = 1e-7f;

// Bullet damps by (1 - d)^dt a step; this d makes that 1 / (1 + drag * dt).
float bulletDamping(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
}

Pose currentPose(const Transform& t) { return {t.position(), t.rotation()}; }

int depthOf(const GameObject& o) {
  int depth = 0;
  for (const GameObject* p = o.parent(); p; p = p->parent()) ++depth;
  return depth;
}

}  // namespace

BodySim::BodySim(Rigidbody& component, SimWorld& world)
    : component_(component),
      world_(world),
      body_(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &empty_)),
      depth_(depthOf(component.gameObject())) {
  body_.setUserIndex(world_.newSerial());
  body_.setUserPointer(&info_);
  info_.body = this;
  last_ = currentPose(component_.transform());
  teleport(last_);
  rebuild();
  component_.transform().watch(*this);
}

void BodySim::leave() { component_.transform().unwatch(*this); }

BodySim::~BodySim() {
  if (body_.isInWorld()) world_.remove(body_);
  world_.contacts().forget(body_);
}

void BodySim::addMember(ColliderSim& collider) { members_.push_back(&collider); }

void BodySim::removeMember(ColliderSim& collider) {
  std::erase(members_, &collider);
  rebuild();
}

Pose BodySim::visualPose() const {
  btTransform t = body_.getWorldTransform() * btTransform(btQuaternion::getIdentity(), toBt(-com_));
  return {toGlm(t.getOrigin()), toGlm(t.getRotation())};
}

btTransform BodySim::bodyTransform(const Pose& visual) const {
  return toBt(visual.position, visual.rotation) * btTransform(btQuaternion::getIdentity(), toBt(com_));
}

void BodySim::rebuild() {
  Pose visual = visualPose();
  auto compound = std::make_unique<btCompoundShape>();
  parts_.clear();
  info_.colliders.clear();
  const GameObject& self = component_.gameObject();
  for (ColliderSim* m : members_) {
    btCollisionShape* shape = m->compoundPart();
    if (!shape) continue;
    parts_.push_back(m->poseIn(self));
    info_.colliders.push_back(&m->collider());
    compound->addChildShape(toBt(parts_.back().position, parts_.back().rotation), shape);
  }
  MassProperties mass = massProperties(*compound);
  autoInertia_ = mass.inertia;
  if (!comSet_) com_ = mass.center;
  for (int i = 0; i < compound->getNumChildShapes(); ++i)
    compound->updateChildTransform(i, toBt(parts_[i].position - com_, parts_[i].rotation), false);
  compound->recalculateLocalAabb();

  if (body_.isInWorld()) world_.remove(body_);
  body_.setCollisionShape(parts_.empty() ? static_cast<btCollisionShape*>(&empty_) : compound.get());
  compound_ = std::move(compound);
  btTransform t = bodyTransform(visual);
  body_.setWorldTransform(t);
  body_.setInterpolationWorldTransform(t);
  applyMass();
  world_.add(body_, component_.gameObject().layer());
}

void BodySim::transformMoved() {
  moved_ = true;
  partsMoved_ = true;  // the parts' poses scale with the body's object
}

void BodySim::sync(float dt) {
  applySettings(dt);
  if (std::exchange(partsMoved_, false) && membersMoved()) rebuild();
  world_.setLayer(body_, component_.gameObject().layer());
  if (!std::exchange(moved_, false)) return;
  Pose now = currentPose(component_.transform());
  if (now == last_) return;
  last_ = now;
  if (!held()) {
    teleport(now);
    return;
  }
  // A held body follows its transform; keeping the interpolation pose lets Bullet derive the
  // velocity it moves at, so it pushes what it meets.
  body_.setWorldTransform(bodyTransform(now));
  refreshBounds();
}

bool BodySim::membersMoved() const {
  const GameObject& self = component_.gameObject();
  std::size_t part = 0;
  for (ColliderSim* m : members_)
    if (m->compoundPart() && !(m->poseIn(self) == parts_[part++])) return true;
  return false;
}

void BodySim::applySettings(float dt) {
  const Rigidbody& c = component_;
  Settings want{std::max(c.mass, kMinMass), c.drag, c.angularDrag, dt, c.useGravity, c.isKinematic, c.freezeRotation};
  if (want == applied_) return;
  bool holdChanged = want.kinematic != applied_.kinematic;
  applied_ = want;

  body_.setFlags(want.useGravity ? body_.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body_.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body_.setGravity(want.useGravity ? world_.bullet().getGravity() : btVector3(0, 0, 0));
  body_.setDamping(bulletDamping(want.drag, dt), bulletDamping(want.angularDrag, dt));
  body_.setAngularFactor(want.freezeRotation ? 0 : 1);
  if (want.freezeRotation) body_.setAngularVelocity({0, 0, 0});
  if (holdChanged)
    setHeld(want.kinematic);
  else
    applyMass();
}

void BodySim::applyMass() {
  if (held()) {
    body_.setMassProps(0, {0, 0, 0});
  } else {
    body_.setMassProps(applied_.mass, toBt(inertia()));
  }
  body_.updateInertiaTensor();
}

// The kinematic flag alone lets a dynamic body drift; mass 0 holds it. The body goes through the
// world again so Bullet files it as static or moving.
void BodySim::setHeld(bool hold) {
  world_.remove(body_);
  int flags = body_.getCollisionFlags();
  body_.setCollisionFlags(hold ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  applyMass();
  // Both ways the body starts at rest: a released body falls cleanly, without the velocity its
  // kinematic moves implied or the forces pushed at it while held (Bullet clears forces only on
  // moving bodies).
  body_.setLinearVelocity({0, 0, 0});
  body_.setAngularVelocity({0, 0, 0});
  body_.clearForces();
  body_.setInterpolationWorldTransform(body_.getWorldTransform());
  body_.forceActivationState(hold ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  world_.add(body_, component_.gameObject().layer());
}

void BodySim::writeBack() {
  if (held() || !body_.isActive()) return;
  Pose v = visualPose();
  Transform& t = component_.transform();
  t.setPosition(v.position);
  t.setRotation(v.rotation);
}

void BodySim::rememberPose() { last_ = currentPose(component_.transform()); }

void BodySim::recordVelocity() {
  velocityBefore_ = toGlm(body_.getLinearVelocity());
  angularBefore_ = toGlm(body_.getAngularVelocity());
}

Vec3 BodySim::velocityBeforeAt(const Vec3& worldPoint) const {
  return velocityBefore_ + glm::cross(angularBefore_, worldPoint - toGlm(body_.getCenterOfMassPosition()));
}

void BodySim::setCenterOfMass(const Vec3& local) {
  comSet_ = true;
  moveCenterOfMass(local);
}

// Moves the children against the body and the body by the same amount, so the object stays where
// it is drawn; the new centre takes the velocity of that point, and the cached contact points move
// with the body's frame so resting contacts hold.
void BodySim::moveCenterOfMass(const Vec3& local) {
  btVector3 delta = toBt(local - com_);
  if (delta.isZero()) return;
  com_ = local;
  for (int i = 0; i < compound_->getNumChildShapes(); ++i)
    compound_->updateChildTransform(i, toBt(parts_[i].position - com_, parts_[i].rotation), false);
  compound_->recalculateLocalAabb();

  btVector3 shift = body_.getWorldTransform().getBasis() * delta;
  btTransform t = body_.getWorldTransform();
  t.getOrigin() += shift;
  body_.setWorldTransform(t);
  btTransform ti = body_.getInterpolationWorldTransform();
  ti.getOrigin() += shift;
  body_.setInterpolationWorldTransform(ti);
  body_.setLinearVelocity(body_.getLinearVelocity() + body_.getAngularVelocity().cross(shift));
  world_.shiftContacts(body_, delta);
  refreshBounds();
}

// The shapes' inertia for the body's current mass, also before the first step has applied it.
Vec3 BodySim::inertia() const { return inertiaSet_ ? *inertiaSet_ : autoInertia_ * component_.mass; }

void BodySim::setInertia(const Vec3& diagonal) {
  inertiaSet_ = diagonal;
  applyMass();
}

void BodySim::teleport(const Pose& visual) {
  btTransform t = bodyTransform(visual);
  body_.setWorldTransform(t);
  body_.setInterpolationWorldTransform(t);
  last_ = visual;
  refreshBounds();
}

void BodySim::refreshBounds() {
  body_.activate(true);
  if (body_.isInWorld()) world_.bullet().updateSingleAabb(&body_);
}

}  // namespace platform
