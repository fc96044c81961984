#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

// x right, y up, z forward. Rotations compose as Ry * Rx * Rz (yaw, then pitch, then roll), angles
// in degrees; a positive angle about +y turns +z toward +x.
Quat quatFromEuler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 eulerFromQuat(const Quat& rotation);
// An angle in degrees wrapped to [0, 360).
float wrapDegrees(float degrees);

inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};

}  // namespace platform
