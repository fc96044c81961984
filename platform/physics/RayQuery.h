#pragma once
#include <optional>

#include <btBulletCollisionCommon.h>

namespace platform {

// What a ray met in the Bullet world.
struct RayResult {
  const btCollisionObject* object = nullptr;
  int child = -1;  // compound child index, or a triangle for a single mesh shape
  btVector3 point, normal;
  float fraction = 0;
};

// The closest hit on the segment from `from` to `to` among the objects of `broadphase` on the
// layers in `layerMask`, skipping `skip` and, unless asked, triggers. Boxes are met exactly, by a
// slab test in the box's frame, and never by a ray that starts inside them: Bullet's convex-cast
// ray test misses thin boxes many metres long (one ray in nine on a ground box 0.2 m thick and
// 280 m long) and meets a box at its start from inside some of it, and its plain test strays by
// centimetres on large boxes. Other shapes take Bullet's single-shape ray test.
std::optional<RayResult> closestRayHit(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
                                       unsigned layerMask, bool triggers, const btCollisionObject* skip);

}  // namespace platform
