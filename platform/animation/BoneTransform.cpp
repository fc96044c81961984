/*
 * Builds bone matrices and interpolates between bone transforms.
 */
#include "platform/animation/BoneTransform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

glm::mat4 BoneTransform::matrix() const {
  // Applied right to left: scale, then rotation, then translation, so the position is not scaled.
  return glm::scale(glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation), scale);
}

Quat slerpShortest(const Quat& from, const Quat& to, float t) {
  if (t <= 0) return from;
  if (t >= 1) return to;
  // q and -q are the same rotation; the sign chosen gives the shorter arc.
  const Quat target = glm::dot(from, to) < 0 ? -to : to;
  return glm::normalize(glm::slerp(from, target, t));
}

BoneTransform mix(const BoneTransform& from, const BoneTransform& to, float t) {
  return {glm::mix(from.position, to.position, t), slerpShortest(from.rotation, to.rotation, t),
          glm::mix(from.scale, to.scale, t)};
}

}  // namespace platform
