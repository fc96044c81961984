#pragma once
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace platform {

class Collider;
class BodySim;

// What a Bullet object in the world stands for; kept as its user pointer.
struct SimObject {
  BodySim* body = nullptr;             // the Rigidbody's simulation, null for a static collider
  std::vector<Collider*> colliders;    // by compound child index; a single shape has one

  // The collider behind a contact or ray hit on child `index` (ignored for a single shape, whose
  // index numbers triangles).
  Collider* colliderAt(int index) const {
    if (colliders.size() == 1) return colliders.front();
    return index >= 0 && index < static_cast<int>(colliders.size()) ? colliders[index] : nullptr;
  }

  static const SimObject* of(const btCollisionObject& object) {
    return static_cast<const SimObject*>(object.getUserPointer());
  }
};

}  // namespace platform
