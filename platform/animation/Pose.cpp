/*
 * Keeps a figure's bones in arrays indexed alike. Changing a local transform leaves the model
 * matrices stale until updateModel runs, whereas modelRotation multiplies the locals and is
 * current at once.
 */
#include "platform/animation/Pose.h"

#include <algorithm>

namespace platform {

Pose::Pose(const Skeleton& skeleton) {
  for (const Bone& b : skeleton.bones) {
    parents_.push_back(b.parent);
    locals_.push_back(b.bind);
  }
  models_.resize(locals_.size());
  updateModel();
}

Quat Pose::modelRotation(int bone) const {
  Quat rotation{1, 0, 0, 0};
  for (int b = bone; b >= 0; b = parents_[b]) rotation = locals_[b].rotation * rotation;
  return rotation;
}

void Pose::updateModel(int from) {
  for (int b = std::max(from, 0); b < boneCount(); ++b) {
    const glm::mat4 local = locals_[b].matrix();
    models_[b] = parents_[b] < 0 ? local : models_[parents_[b]] * local;
  }
}

void Pose::setModelRotation(int bone, const Quat& rotation) {
  const int p = parents_[bone];
  const Quat parentRotation = p < 0 ? Quat{1, 0, 0, 0} : modelRotation(p);
  // Solves parent * local = rotation for the local; normalizing stops rounding from building up.
  locals_[bone].rotation = glm::normalize(glm::inverse(parentRotation) * rotation);
}

}  // namespace platform
