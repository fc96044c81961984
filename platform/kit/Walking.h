#pragma once
#include "platform/core/Math.h"

namespace platform {

class GameObject;

// Moves a figure on foot at a horizontal `velocity` for `dt` seconds: a dynamic simulated body
// takes it as its horizontal velocity, keeping its vertical one (gravity, a jump); any other
// figure is moved through its transform.
void walk(GameObject& figure, const Vec3& velocity, float dt);

}  // namespace platform
