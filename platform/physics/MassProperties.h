#pragma once
#include "platform/core/Math.h"

class btCompoundShape;

namespace platform {

// A body's centre of mass and diagonal inertia tensor for a mass of 1 kg, in its own frame.
struct MassProperties {
  Vec3 center{0, 0, 0};
  Vec3 inertia{1.0f / 6, 1.0f / 6, 1.0f / 6};  // a unit cube's, for a body without shapes
};

// The mass properties of a compound's children placed as they are: each child weighs in
// proportion to the volume of its bounding box; the tensor keeps only its diagonal, which is exact
// when the children lie symmetrically about the body's axes.
MassProperties massProperties(const btCompoundShape& parts);

}  // namespace platform
