#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Pose.h"
#include "platform/physics/SimObject.h"

class btCollisionShape;
class btRigidBody;

namespace platform {

class BodySim;
class GameObject;
class SimWorld;

// The Bullet side of one collider: its shape, and where the shape lives. A solid collider of a
// body is a child of the body's compound; a static collider, and any trigger, is an object of its
// own (a trigger on a body is a kinematic object that follows it and ignores the body itself).
//
// It files itself in `moved`, the list the physics syncs before a step, when it joins and each
// time its transform moves; `order` is its place among the colliders, the order they sync in.
class ColliderSim : TransformWatcher {
public:
  ColliderSim(Collider& collider, SimWorld& world, BodySim* owner, std::vector<ColliderSim*>& moved,
              std::uint64_t order);
  ~ColliderSim();
  ColliderSim(const ColliderSim&) = delete;
  ColliderSim& operator=(const ColliderSim&) = delete;

  Collider& collider() const { return collider_; }
  BodySim* owner() const { return owner_; }
  std::uint64_t order() const { return order_; }
  // Moves the collider to another body, or with null makes it static.
  void attach(BodySim* owner);
  // Before a step or a query: rebuilds the shape when the collider's fields, its scale or its
  // trigger flag changed, keeps an object of its own on its layer and at its pose, and has its
  // body check where its parts are.
  void sync();
  // Out of the moved list: the physics synced it.
  void synced() { filed_ = false; }
  // Stops following the transform, before the collider leaves the physics. (A world being torn
  // down frees its objects first: the destructor does not touch the collider.)
  void leave();
  // The shape its owner's compound holds, or null when it is a trigger or has no shape.
  btCollisionShape* compoundPart() const;
  // The pose of the shape, its centre included, in `ancestor`'s frame (scaled by its scale).
  Pose poseIn(const GameObject& ancestor) const;

private:
  void transformMoved() override;
  void rebuild();
  void place();
  void placeAlone();
  void leaveWorld();
  void follow();
  Pose worldPose() const;

  Collider& collider_;
  SimWorld& world_;
  BodySim* owner_;
  ShapeKey key_;
  Vec3 scale_{0, 0, 0};
  bool convex_ = false;
  bool trigger_ = false;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btRigidBody> alone_;  // the object of its own, kept while out of the world
  const btCollisionObject* ignored_ = nullptr;  // the owner's body that `alone_` does not test
  SimObject info_;
  Pose placed_;
  std::vector<ColliderSim*>& moved_;
  std::uint64_t order_;
  bool filed_ = false;  // in moved_
};

}  // namespace platform
