#pragma once

namespace platform {

class Registry;

// Registers the physics component types (rigidbody, box, sphere, capsule, mesh and wheel
// colliders).
void registerPhysicsTypes(Registry& registry);

}  // namespace platform
