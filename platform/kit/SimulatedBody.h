#pragma once

namespace platform {

class GameObject;
class Rigidbody;

// The object's Rigidbody when physics simulates it (enabled, on an active object, in a world with
// Physics), else null: the figure is then moved through its transform.
Rigidbody* simulatedBody(const GameObject& object);

}  // namespace platform
