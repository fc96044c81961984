#pragma once
#include <cstdint>
#include <optional>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/ContactTracker.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/RayQuery.h"

namespace platform {

// The Bullet world: gravity -9.81, one step of the given length a call, every object added with
// its layer's group and the layer matrix's mask. A layer outside 0..31 counts as layer 0.
class SimWorld {
public:
  SimWorld();
  SimWorld(const SimWorld&) = delete;
  SimWorld& operator=(const SimWorld&) = delete;

  btDiscreteDynamicsWorld& bullet() { return world_; }
  btDispatcher& dispatcher() { return dispatcher_; }
  ContactTracker& contacts() { return contacts_; }
  const LayerMatrix& layers() const { return layers_; }
  void setLayersCollide(int a, int b, bool collide);

  // A serial number for a new Bullet object: its user index, which keys its contacts.
  int newSerial() { return nextSerial_++; }
  void add(btRigidBody& body, int layer);
  void remove(btRigidBody& body);
  // Adds the body again when its layer changed.
  void setLayer(btRigidBody& body, int layer);
  // Moves `body`'s cached contact points by -delta in its own frame, after its centre of mass
  // moved by delta.
  void shiftContacts(const btCollisionObject& body, const btVector3& delta);

  void step(float dt) { world_.stepSimulation(dt, 0); }
  // The closest hit on the layers in `layerMask`, skipping `skip` and, unless asked, triggers.
  std::optional<RayResult> castRay(const btVector3& from, const btVector3& to, unsigned layerMask, bool triggers,
                                   const btCollisionObject* skip = nullptr) const;

private:
  static int layerOf(const btCollisionObject& object);

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  mutable btDbvtBroadphase broadphase_;  // a ray query walks it with scratch stacks of its own
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  LayerMatrix layers_;
  ContactTracker contacts_;
  int nextSerial_ = 1;
};

}  // namespace platform
