#pragma once
#include <array>

#include "platform/core/Math.h"
#include "platform/render/SceneFrame.h"

namespace platform {

// The view's world-to-clip matrix. The world's axes (x right, y up, z forward) become the
// clip space's by a z flip, which mirrors the triangles' winding: front faces are clockwise.
glm::mat4 viewProjection(const View& view);

// The sun's world-to-clip matrix for a shadow map of `size` pixels a side covering `radius` metres
// around `focus`, moved by whole texels so that shadows keep still while the view moves. Not
// mirrored: front faces are counter-clockwise.
glm::mat4 sunViewProjection(Vec3 sunDirection, Vec3 focus, float radius, int size);

// The six planes (inward normal, offset) of a world-to-clip matrix's volume.
using Frustum = std::array<glm::vec4, 6>;
Frustum frustumOf(const glm::mat4& worldToClip);
// Whether a sphere lies at least partly inside.
bool touches(const Frustum& frustum, Vec3 centre, float radius);
// A sphere holding the item's shape, as (centre, radius).
glm::vec4 boundsOf(const DrawItem& item);

}  // namespace platform
