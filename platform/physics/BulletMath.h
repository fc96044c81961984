/*
 * Copies vectors, quaternions and poses between glm and Bullet component by component, with no
 * change of axes or units.
 */
#pragma once
#include <LinearMath/btTransform.h>

#include "platform/core/Math.h"

namespace platform {

// Conversions between the engine's glm types and Bullet's.
inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(const Vec3& position, const Quat& rotation) { return btTransform(toBt(rotation), toBt(position)); }
inline Vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// The engine's quaternion takes w first, Bullet's takes it last.
inline Quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace platform
