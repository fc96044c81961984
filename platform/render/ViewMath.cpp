/*
 * Builds the world-to-clip matrices of a camera and of the sun, and the test for what lies inside
 * them. frustumOf takes planes from such a matrix, and touches checks a sphere, such as one from
 * boundsOf, against them.
 */
#include "platform/render/ViewMath.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

glm::mat4 viewProjection(const View& v) {
  glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), v.position) * glm::mat4_cast(v.rotation);
  // The flip comes after the inverse, in eye space, because glm::perspective looks down -z while
  // the view looks along +z.
  glm::mat4 toEye = glm::scale(glm::mat4(1), {1, 1, -1}) * glm::inverse(cameraToWorld);
  float aspect = static_cast<float>(v.width) / static_cast<float>(v.height > 0 ? v.height : 1);
  return glm::perspective(glm::radians(v.fieldOfView), aspect, v.nearClip, v.farClip) * toEye;
}

glm::mat4 sunViewProjection(Vec3 sunDirection, Vec3 focus, float radius, int size) {
  Vec3 dir = glm::normalize(sunDirection);
  // An up vector nearly parallel to the direction would leave lookAt no usable sideways axis.
  Vec3 up = std::abs(dir.y) > 0.99f ? kForward : kUp;
  glm::mat4 turn = glm::lookAt(Vec3{0, 0, 0}, dir, up);
  Vec3 at = Vec3(turn * glm::vec4(focus, 1));
  // With radius 50 and size 1000 a texel is 0.1, so at.x 3.27 snaps to 3.2.
  float texel = 2 * radius / static_cast<float>(size);
  at.x = std::floor(at.x / texel) * texel;
  at.y = std::floor(at.y / texel) * texel;
  float depth = 4 * radius;  // tall things behind or before the covered area still cast
  return glm::ortho(at.x - radius, at.x + radius, at.y - radius, at.y + radius, -at.z - depth, -at.z + depth) * turn;
}

Frustum frustumOf(const glm::mat4& m) {
  // glm stores columns; transposed, t[i] is a row, and -w <= x becomes row 3 + row 0 >= 0.
  glm::mat4 t = glm::transpose(m);
  Frustum f{t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  // Unit normals make the plane's value a true distance, which touches compares with the radius.
  for (auto& p : f) p /= glm::length(Vec3(p));
  return f;
}

bool touches(const Frustum& frustum, Vec3 centre, float radius) {
  for (const auto& p : frustum)
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  return true;
}

glm::vec4 boundsOf(const DrawItem& item) {
  const glm::mat4& m = item.world;
  float halfHeight = item.shape == Shape::Capsule || item.shape == Shape::Cylinder ? 1.0f : 0.5f;
  // Summing the half axes bounds any rotation or shear: an unscaled cube gets 1.5, above its real
  // 0.87.
  float radius = 0.5f * glm::length(Vec3(m[0])) + halfHeight * glm::length(Vec3(m[1])) + 0.5f * glm::length(Vec3(m[2]));
  return {Vec3(m[3]), radius};
}

}  // namespace platform
