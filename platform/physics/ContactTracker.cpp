/*
 * Turns Bullet's contact manifolds into start and end events. Each update collects the touching
 * manifolds, sorts them by pair key and merges them with the sorted pairs of the step before: a
 * key only in the old list ends, one only in the new list starts, and one in both carries on. The
 * merged list then becomes the old list for the next call, so it must stay in key order.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SimObject.h"

namespace platform {

namespace {

constexpr float kTouchDistance = 0.001f;

std::uint32_t serial(const btCollisionObject& o) { return static_cast<std::uint32_t>(o.getUserIndex()); }

// The lower serial goes in the high half, so serials 2 and 5 give the same key whichever body
// Bullet puts first.
std::uint64_t keyOf(const btPersistentManifold& m) {
  std::uint64_t a = serial(*m.getBody0()), b = serial(*m.getBody1());
  return a < b ? (a << 32) | b : (b << 32) | a;
}

// A manifold may keep points that are still apart, so having contacts is not enough.
bool touching(const btPersistentManifold& m) {
  for (int i = 0; i < m.getNumContacts(); ++i)
    if (m.getContactPoint(i).getDistance() < kTouchDistance) return true;
  return false;
}

bool dynamic(const btCollisionObject& o) { return !o.isStaticOrKinematicObject(); }

bool isTrigger(const btCollisionObject& o) { return o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE; }

bool pairIsTrigger(const btPersistentManifold& m) { return isTrigger(*m.getBody0()) || isTrigger(*m.getBody1()); }

std::uint32_t hiPart(std::uint64_t key) { return static_cast<std::uint32_t>(key >> 32); }
std::uint32_t loPart(std::uint64_t key) { return static_cast<std::uint32_t>(key); }

}  // namespace

ContactTracker::Touch ContactTracker::describe(std::uint64_t key, const Found* first, const Found* end,
                                               ContactChange& start) const {
  const btPersistentManifold& m = *first->manifold;
  // Side 0 is the lower serial; `swapped` when that is the manifold's second body.
  bool swapped = serial(*m.getBody0()) != hiPart(key);
  const btCollisionObject& side0 = swapped ? *m.getBody1() : *m.getBody0();
  const btCollisionObject& side1 = swapped ? *m.getBody0() : *m.getBody1();
  Touch t{key, false, pairIsTrigger(m), {}};
  t.reported = t.trigger || dynamic(side0) || dynamic(side1);
  if (!t.reported) return t;

  start.contacts.clear();
  for (const Found* f = first; f != end; ++f) {
    const btPersistentManifold& pm = *f->manifold;
    bool flip = serial(*pm.getBody0()) != hiPart(key);
    for (int i = 0; i < pm.getNumContacts(); ++i) {
      const btManifoldPoint& p = pm.getContactPoint(i);
      if (p.getDistance() >= kTouchDistance) continue;
      // Bullet's normal points from its second body toward its first; flipping it when side 0 is
      // the second body makes it point toward side 0.
      Vec3 normal = toGlm(p.m_normalWorldOnB) * (flip ? -1.0f : 1.0f);
      start.contacts.push_back({toGlm((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), normal, p.getDistance()});
      // The first touching point names the colliders. Points on other children of a compound add
      // contacts to the same pair, not another event.
      if (!t.colliders[0]) {
        t.colliders[0] = SimObject::of(side0)->colliderAt(flip ? p.m_index1 : p.m_index0);
        t.colliders[1] = SimObject::of(side1)->colliderAt(flip ? p.m_index0 : p.m_index1);
      }
    }
  }
  // A pair without a collider on both sides is still tracked, but raises no events.
  t.reported = t.colliders[0] && t.colliders[1];
  return t;
}

void ContactTracker::update(btDispatcher& dispatcher, std::vector<ContactChange>& changes) {
  // These manifold pointers belong to the dispatcher and are read only during this call.
  found_.clear();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (touching(*m)) found_.push_back({keyOf(*m), m});
  }
  // Stable, so manifolds of one pair keep the dispatcher's order, and with it the choice of first
  // contact.
  std::stable_sort(found_.begin(), found_.end(), [](const Found& a, const Found& b) { return a.key < b.key; });

  starts_.clear();
  next_.clear();
  auto before = touching_.begin();
  auto ended = [&](const Touch& t) {
    if (t.reported) changes.push_back({false, t.trigger, {t.colliders[0], t.colliders[1]}, {}});
  };
  // With old keys 3 and 7 and found keys 5 and 7, 3 ends, 5 starts and 7 carries on. Two objects
  // can share several manifolds, so j runs to the end of the equal keys.
  for (std::size_t i = 0; i < found_.size();) {
    std::size_t j = i;
    while (j < found_.size() && found_[j].key == found_[i].key) ++j;
    std::uint64_t key = found_[i].key;
    for (; before != touching_.end() && before->key < key; ++before) ended(*before);
    // A pair whose trigger state switched while touching ends and starts again as the other kind.
    bool same = before != touching_.end() && before->key == key;
    if (same && before->trigger != pairIsTrigger(*found_[i].manifold)) {
      ended(*before++);
      same = false;
    }
    if (same) {
      // The entry keeps the colliders found at the start, so the end event names the same two even
      // if other parts touch by then.
      next_.push_back(*before++);
    } else {
      ContactChange start{true, false, {}, {}};
      Touch t = describe(key, &found_[i], &found_[0] + j, start);
      if (t.reported) {
        start.trigger = t.trigger;
        start.colliders[0] = t.colliders[0];
        start.colliders[1] = t.colliders[1];
        starts_.push_back(std::move(start));
      }
      next_.push_back(std::move(t));
    }
    i = j;
  }
  for (; before != touching_.end(); ++before) ended(*before);
  // Starts were held back until here so that they follow all the ends.
  for (auto& s : starts_) changes.push_back(std::move(s));
  touching_.swap(next_);
}

void ContactTracker::forget(const btCollisionObject& object) {
  std::uint32_t s = serial(object);
  // Erasing keeps the remaining pairs in key order, which the next merge needs.
  std::erase_if(touching_, [s](const Touch& t) { return hiPart(t.key) == s || loPart(t.key) == s; });
}

}  // namespace platform
