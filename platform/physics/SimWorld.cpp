/*
 * Keeps the Bullet world's bodies sorted by layer and blends the materials of touching colliders.
 * A body's layer lives only in its broadphase filter group, and its mask is copied from the layer
 * matrix when it is added. A change to either therefore takes the body out and adds it again.
 */
#include "platform/physics/SimWorld.h"

#include <bit>

#include "platform/physics/Collider.h"
#include "platform/physics/SimObject.h"

namespace platform {

namespace {

constexpr float kGravity = -9.81f;

// Touching colliders use the mean of their friction and of their bounciness.
bool combineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                      const btCollisionObjectWrapper* b, int, int indexB) {
  const SimObject* ownerA = SimObject::of(*a->getCollisionObject());
  const SimObject* ownerB = SimObject::of(*b->getCollisionObject());
  const Collider* ca = ownerA ? ownerA->colliderAt(indexA) : nullptr;
  const Collider* cb = ownerB ? ownerB->colliderAt(indexB) : nullptr;
  // Without a collider on both sides, Bullet's own combined values stay. Frictions of 0.6 and 0.2
  // give 0.4.
  if (ca && cb) {
    point.m_combinedFriction = (ca->friction + cb->friction) * 0.5f;
    point.m_combinedRestitution = (ca->bounciness + cb->bounciness) * 0.5f;
  }
  return true;
}

}  // namespace

SimWorld::SimWorld() {
  world_.setGravity({0, kGravity, 0});
  // Sleeping and static objects keep their bounds; the physics updates those it moves itself.
  world_.setForceUpdateAllAabbs(false);
  // This callback is global to the process, but Bullet calls it only for contacts where an object
  // carries the flag that add() sets.
  gContactAddedCallback = combineMaterials;
}

int SimWorld::layerOf(const btCollisionObject& object) {
  // Group 8 gives layer 3. The object must be in the world, since the group is read from its
  // broadphase handle.
  return std::countr_zero(static_cast<unsigned>(object.getBroadphaseHandle()->m_collisionFilterGroup));
}

void SimWorld::add(btRigidBody& body, int layer) {
  if (layer < 0 || layer >= kLayerCount) layer = 0;
  body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  world_.addRigidBody(&body, static_cast<int>(1u << layer), static_cast<int>(layers_.mask(layer)));
}

void SimWorld::remove(btRigidBody& body) { world_.removeRigidBody(&body); }

void SimWorld::setLayer(btRigidBody& body, int layer) {
  if (layer < 0 || layer >= kLayerCount) layer = 0;
  if (body.isInWorld() && layerOf(body) == layer) return;
  remove(body);
  add(body, layer);
}

void SimWorld::setLayersCollide(int a, int b, bool collide) {
  layers_.set(a, b, collide);
  // A copy, because removing and adding bodies reorders the world's own array during the loop.
  btAlignedObjectArray<btCollisionObject*> all = world_.getCollisionObjectArray();
  for (int i = 0; i < all.size(); ++i) {
    auto* body = btRigidBody::upcast(all[i]);
    // Read before the removal, which destroys the handle that holds the layer.
    int layer = layerOf(*body);
    remove(*body);
    add(*body, layer);
  }
}

// Contact points are stored relative to the centre of mass, so they shift the other way to stay in
// place: a point at x = 0.5 moves to 0.3 when the centre moves by 0.2. The body may be either side
// of a manifold.
void SimWorld::shiftContacts(const btCollisionObject& body, const btVector3& delta) {
  for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    bool first = m->getBody0() == &body;
    if (!first && m->getBody1() != &body) continue;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      btManifoldPoint& point = m->getContactPoint(p);
      (first ? point.m_localPointA : point.m_localPointB) -= delta;
    }
  }
}

std::optional<RayResult> SimWorld::castRay(const btVector3& from, const btVector3& to, unsigned layerMask,
                                           bool triggers, const btCollisionObject* skip) const {
  return closestRayHit(broadphase_, from, to, layerMask, triggers, skip);
}

}  // namespace platform

