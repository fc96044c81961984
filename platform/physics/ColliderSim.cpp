/*
 * Keeps one collider's Bullet shape in step with its component. Construction, attach and a sync
 * that finds a change lead to rebuild, which makes the shape and lets place choose between an
 * object of its own and the owner's compound. A move only files the collider in the shared moved
 * list; the later sync does the work. Call leave before destruction, because the destructor
 * neither stops watching the transform nor takes the collider off that list.
 */
#include "platform/physics/ColliderSim.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BodySim.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/SimWorld.h"

namespace platform {

ColliderSim::ColliderSim(Collider& collider, SimWorld& world, BodySim* owner, std::vector<ColliderSim*>& moved,
                         std::uint64_t order)
    : collider_(collider), world_(world), owner_(owner), moved_(moved), order_(order) {
  info_.colliders = {&collider_};
  if (owner_) owner_->addMember(*this);
  // Runs after addMember, so the owner already knows this member when place has it rebuild the
  // compound.
  rebuild();
  // Fields set right after it joined take effect at the first sync.
  collider_.transform().watch(*this);
  transformMoved();
}

ColliderSim::~ColliderSim() { leaveWorld(); }

void ColliderSim::leave() {
  collider_.transform().unwatch(*this);
  if (filed_) std::erase(moved_, this);
  filed_ = false;
}

void ColliderSim::transformMoved() {
  // However often the transform moves between syncs, the list holds this collider once; synced()
  // allows the next entry.
  if (filed_) return;
  filed_ = true;
  moved_.push_back(this);
}

void ColliderSim::attach(BodySim* owner) {
  if (owner == owner_) return;
  if (owner_) owner_->removeMember(*this);
  owner_ = owner;
  if (owner_) owner_->addMember(*this);
  // The shape itself can change, not just its place: a mesh is asked for its hull only while it
  // has an owner.
  rebuild();
}

void ColliderSim::sync() {
  // Signs are dropped, so a scale going from 2 to -2 causes no rebuild.
  Vec3 scale = glm::abs(collider_.transform().lossyScale());
  if (collider_.shapeKey() != key_ || scale != scale_ || collider_.isTrigger != trigger_) {
    rebuild();
  } else if (alone_ && alone_->isInWorld()) {
    world_.setLayer(*alone_, collider_.gameObject().layer());
    follow();
  }
  if (owner_) owner_->memberMoved();
}

btCollisionShape* ColliderSim::compoundPart() const { return trigger_ ? nullptr : shape_.get(); }

void ColliderSim::rebuild() {
  key_ = collider_.shapeKey();
  scale_ = glm::abs(collider_.transform().lossyScale());
  convex_ = owner_ != nullptr;
  trigger_ = collider_.isTrigger;
  std::unique_ptr<btCollisionShape> old = std::move(shape_);
  shape_ = collider_.buildShape(scale_, convex_);
  place();
}  // the old shape goes only once nothing holds it

void ColliderSim::place() {
  if (shape_ && (!owner_ || trigger_))
    placeAlone();
  else
    leaveWorld();
  // Needed for triggers too: a collider that just turned from solid to trigger must drop out of
  // the compound.
  if (owner_) owner_->rebuild();
}

void ColliderSim::placeAlone() {
  if (!alone_) {
    alone_ = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, shape_.get()));
    // The serial is given once and survives later rebuilds, so the contact tracker's pair keys
    // stay the same.
    alone_->setUserIndex(world_.newSerial());
    alone_->setUserPointer(&info_);
  }
  // Shape and flags change only while the object is out of the world. Unlike leaveWorld, this does
  // not call forget on the contact tracker.
  if (alone_->isInWorld()) world_.remove(*alone_);
  // The object is reused when the owner changes, so the exclusion of the former owner's body is
  // lifted first.
  if (ignored_) alone_->setIgnoreCollisionCheck(ignored_, false);
  ignored_ = nullptr;
  alone_->setCollisionShape(shape_.get());
  info_.body = owner_;

  // Both flags are cleared first, since the object may have been a trigger or rode on a body
  // before.
  int flags = alone_->getCollisionFlags() & ~(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (owner_) {
    // A trigger that rides on a body: kinematic, always awake, blind to its own body.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    alone_->forceActivationState(DISABLE_DEACTIVATION);
    ignored_ = &owner_->body();
    alone_->setIgnoreCollisionCheck(ignored_, true);
  } else {
    alone_->forceActivationState(ACTIVE_TAG);
  }
  alone_->setCollisionFlags(flags);
  placed_ = worldPose();
  btTransform t = toBt(placed_.position, placed_.rotation);
  alone_->setWorldTransform(t);
  alone_->setInterpolationWorldTransform(t);
  world_.add(*alone_, collider_.gameObject().layer());
}

void ColliderSim::leaveWorld() {
  if (!alone_ || !alone_->isInWorld()) return;
  world_.remove(*alone_);
  world_.contacts().forget(*alone_);
}

void ColliderSim::follow() {
  Pose now = worldPose();
  if (now == placed_) return;
  placed_ = now;
  btTransform t = toBt(now.position, now.rotation);
  alone_->setWorldTransform(t);
  // A static collider jumps; a trigger on a body keeps its last pose so Bullet derives its motion.
  if (!owner_) alone_->setInterpolationWorldTransform(t);
  world_.bullet().updateSingleAabb(alone_.get());
}

Pose ColliderSim::worldPose() const {
  const Transform& t = collider_.transform();
  return {t.transformPoint(collider_.center), t.rotation()};
}

// `ancestor` must be the collider's own object or one above it, as the walk up the parents stops
// only there.
Pose ColliderSim::poseIn(const GameObject& ancestor) const {
  Pose pose{collider_.center, Quat(1, 0, 0, 0)};
  for (const GameObject* o = &collider_.gameObject(); o != &ancestor; o = o->parent()) {
    const Transform& t = o->transform();
    // A centre of (1, 0, 0) on an unrotated child with scale 2 at (0, 3, 0) becomes (2, 3, 0); an
    // ancestor scale of 2 then makes it (4, 6, 0).
    pose.position = t.localRotation() * (t.localScale() * pose.position) + t.localPosition();
    pose.rotation = t.localRotation() * pose.rotation;
  }
  pose.position *= ancestor.transform().lossyScale();
  return pose;
}

}  // namespace platform
