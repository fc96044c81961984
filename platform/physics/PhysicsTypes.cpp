/*
 * Enters the physics component classes in a registry, each under a string that matches its C++
 * class name. The compiler does not compare the two, so renaming a class leaves its string as it
 * was.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

namespace platform {

void registerPhysicsTypes(Registry& registry) {
  registry.add<Rigidbody>("Rigidbody");
  registry.add<BoxCollider>("BoxCollider");
  registry.add<SphereCollider>("SphereCollider");
  registry.add<CapsuleCollider>("CapsuleCollider");
  registry.add<MeshCollider>("MeshCollider");
  registry.add<WheelCollider>("WheelCollider");
}

}  // namespace platform
