#pragma once
#include <glm/mat4x4.hpp>
#include <vector>

#include "platform/animation/BoneTransform.h"
#include "platform/animation/Skeleton.h"

namespace platform {

// One figure's bones this frame, for a renderer to read: each bone's transform relative to its
// parent and its matrix in the figure's model space (relative to the figure's object). It is
// presentation only: nothing in it moves a game object.
class Pose {
public:
  Pose() = default;
  // The skeleton's bind pose.
  explicit Pose(const Skeleton& skeleton);

  int boneCount() const { return static_cast<int>(locals_.size()); }
  const BoneTransform& local(int bone) const { return locals_[bone]; }
  BoneTransform& local(int bone) { return locals_[bone]; }
  // Valid after updateModel().
  const glm::mat4& model(int bone) const { return models_[bone]; }
  Vec3 modelPosition(int bone) const { return Vec3(models_[bone][3]); }
  // The product of the rotations from the root down to the bone (scale left out).
  Quat modelRotation(int bone) const;

  // Recomputes the model matrices of bone `from` and every bone after it (which holds all of its
  // descendants, as parents come before children) from the local transforms.
  void updateModel(int from = 0);
  // Sets the bone's local rotation so that its model-space rotation becomes `rotation`.
  void setModelRotation(int bone, const Quat& rotation);

private:
  std::vector<int> parents_;
  std::vector<BoneTransform> locals_;
  std::vector<glm::mat4> models_;
};

}  // namespace platform
