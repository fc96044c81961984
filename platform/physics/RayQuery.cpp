/*
 * Finds the nearest object a segment meets. The broadphase hands each object whose bounds the ray
 * crosses to Candidates, which filters it and tests it shape by shape. Box tests and Bullet's own
 * tests report to one shared ClosestHit, whose fraction shrinks with each nearer hit and so bounds
 * the tests that follow.
 */
#include "platform/physics/RayQuery.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

namespace platform {

namespace {

// The closest hit so far; `part` is the compound child under test, -1 for a single shape.
struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
  ClosestHit(const btVector3& from, const btVector3& to, unsigned layers, bool triggers, const btCollisionObject* skip)
      : ClosestRayResultCallback(from, to), layers_(layers), triggers_(triggers), skip_(skip) {
    // Bullet's default ray test strays by centimetres on large shapes; its convex cast does not.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  // The group holds the object's layer as a bit, so a mask of 5 lets layers 0 and 2 through.
  bool wants(const btBroadphaseProxy& proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    if (object == skip_ || !(static_cast<unsigned>(proxy.m_collisionFilterGroup) & layers_)) return false;
    return triggers_ || !(object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : part;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  int part = -1;
  // Copied from `part` or the triangle index when a hit is recorded, because `part` moves on with
  // later tests.
  int child = -1;

private:
  unsigned layers_;
  bool triggers_;
  const btCollisionObject* skip_;
};

// The ray against a box at `pose`, in the box's frame, where the box is an axis-aligned bound.
void testBox(const btCollisionObject& object, const btBoxShape& box, const btTransform& pose, ClosestHit& hit) {
  btVector3 from = pose.invXform(hit.m_rayFromWorld);
  btVector3 to = pose.invXform(hit.m_rayToWorld);
  btVector3 half = box.getHalfExtentsWithMargin();
  // A start on a face has outcode 0 too and counts as inside.
  if (btOutcode(from, half) == 0) return;  // it starts inside
  // Goes in as the farthest fraction allowed and comes back as the entry point: from x = -3 to 1
  // against a half extent of 1 gives (3 - 1) / 4 = 0.5. An equal fraction is refused below, so the
  // first of two tied hits stays.
  btScalar fraction = hit.m_closestHitFraction;
  btVector3 inward;  // Bullet's slab test gives the face's normal pointing into the box
  if (!btRayAabb(from, to, -half, half, fraction, inward) || fraction >= hit.m_closestHitFraction) return;
  // The normal is turned by the shape's own pose and passed as world space; otherwise Bullet would
  // turn it by the object's transform, which lacks a compound child's rotation.
  btCollisionWorld::LocalRayResult result(&object, nullptr, pose.getBasis() * -inward, fraction);
  hit.addSingleResult(result, true);
}

// Each object whose bounds the ray crosses, tested shape by shape.
struct Candidates : btBroadphaseRayCallback {
  explicit Candidates(ClosestHit& hit) : hit_(hit) {
    btVector3 along = hit.m_rayToWorld - hit.m_rayFromWorld;
    btVector3 direction = along.normalized();
    for (int i = 0; i < 3; ++i) {
      // A zero component gets a huge inverse instead of a division by zero.
      m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // The direction has unit length, so the limit is the segment's length: 10 for a ray of 10 m.
    m_lambda_max = direction.dot(along);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    // Nothing can be nearer than a hit at the start, so further shape tests are skipped.
    if (hit_.m_closestHitFraction == 0) return false;
    if (hit_.wants(*proxy)) test(*static_cast<btCollisionObject*>(proxy->m_clientObject));
    return true;
  }

private:
  void test(btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (!shape->isCompound()) return testShape(object, *shape, object.getWorldTransform(), -1);
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
      testShape(object, *compound->getChildShape(i), object.getWorldTransform() * compound->getChildTransform(i), i);
  }

  void testShape(btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose, int part) {
    // Must be set before the test, since addSingleResult reads it during the test.
    hit_.part = part;
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE)
      return testBox(object, static_cast<const btBoxShape&>(shape), pose, hit_);
    btTransform from(btQuaternion::getIdentity(), hit_.m_rayFromWorld);
    btTransform to(btQuaternion::getIdentity(), hit_.m_rayToWorld);
    btCollisionWorld::rayTestSingle(from, to, &object, &shape, pose, hit_);
  }

  ClosestHit& hit_;
};

}  // namespace

std::optional<RayResult> closestRayHit(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
                                       unsigned layerMask, bool triggers, const btCollisionObject* skip) {
  ClosestHit hit(from, to, layerMask, triggers, skip);
  Candidates candidates(hit);
  broadphase.rayTest(from, to, candidates);
  if (!hit.hasHit()) return std::nullopt;
  return RayResult{hit.m_collisionObject, hit.child, hit.m_hitPointWorld, hit.m_hitNormalWorld.normalized(),
                   hit.m_closestHitFraction};
}

}  // namespace platform
