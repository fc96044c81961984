#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"

class btCollisionObject;
class btDispatcher;
class btPersistentManifold;

namespace platform {

// A touching pair that began or ended in the last step. Side 0 is the object added to the world
// first; contact normals point from side 1 toward side 0.
struct ContactChange {
  bool started = false;
  bool trigger = false;
  Ref<Collider> colliders[2];
  std::vector<ContactPoint> contacts;  // for a start
};

// Finds where contacts began and ended by comparing the touching pairs after each step with the
// pairs after the step before. A pair touches while one of its manifold points lies closer than
// 1 mm. Pairs are keyed by the objects' serial numbers (their user index), so the order of the
// changes does not depend on addresses. Solid pairs count only when one side is a dynamic body;
// triggers count with anything they meet.
class ContactTracker {
public:
  // Appends this step's changes, ends before starts, each in key order.
  void update(btDispatcher& dispatcher, std::vector<ContactChange>& changes);
  // Drops the pairs of an object that leaves the world for good: its contacts end silently.
  void forget(const btCollisionObject& object);

private:
  struct Found {
    std::uint64_t key;
    const btPersistentManifold* manifold;
  };
  struct Touch {
    std::uint64_t key;
    bool reported;  // false for pairs that are tracked but raise no events
    bool trigger;
    Ref<Collider> colliders[2];
  };

  Touch describe(std::uint64_t key, const Found* first, const Found* end, ContactChange& start) const;

  std::vector<Found> found_;
  std::vector<ContactChange> starts_;
  std::vector<Touch> touching_, next_;
};

}  // namespace platform
