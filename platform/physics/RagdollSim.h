#pragma once
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/animation/BoneTransform.h"
#include "platform/animation/Skeleton.h"

namespace platform {

// A static shape a ragdoll lies on: a copy of one of the world's colliders, where it is.
struct RagdollGround {
  std::unique_ptr<btCollisionShape> shape;
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  float friction = 0.6f;
};

// How the figure moved when it went limp: a rigid motion, the velocity at `center` plus the spin
// about it.
struct RagdollLaunch {
  Vec3 velocity{0, 0, 0};
  Vec3 angularVelocity{0, 0, 0};  // rad/s
  Vec3 center{0, 0, 0};
};

// A figure gone limp, in a Bullet world of its own (gravity -9.81 m/s²): capsules for the pelvis,
// the torso, the head and the upper and lower limbs (hands and feet ride on the lower limbs),
// joined by cone-twist joints at the waist, neck, shoulders and hips and by hinges at the elbows
// and knees, lying on static copies of the ground. Its bodies collide with the ground only, not
// with each other.
class RagdollSim {
public:
  // Starts from `bones`, the figure's pose in world space (one a skeleton bone; scale is ignored).
  // A std::invalid_argument names a bone the skeleton lacks or a pose of the wrong size.
  RagdollSim(const Skeleton& skeleton, const std::vector<BoneTransform>& bones, const RagdollLaunch& launch,
             std::vector<RagdollGround> ground);
  ~RagdollSim();
  RagdollSim(const RagdollSim&) = delete;
  RagdollSim& operator=(const RagdollSim&) = delete;

  // Moves on by `dt` seconds in fixed steps of 1/120 s (at most 12 a call).
  void step(float dt);
  // Each bone's world pose (scale 1): a bone with a body where its body is, any other where it
  // was at the start relative to its parent bone.
  const std::vector<BoneTransform>& bones();
  int bodyCount() const { return static_cast<int>(parts_.size()); }
  // The fastest body's speed, m/s.
  float fastestSpeed() const;

private:
  struct Part;
  void addPart(const Skeleton& skeleton, int specIndex, const std::vector<BoneTransform>& bones,
               const RagdollLaunch& launch);
  void addJoint(const Skeleton& skeleton, int specIndex);

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};

  std::vector<RagdollGround> groundShapes_;
  std::vector<std::unique_ptr<btRigidBody>> ground_;
  std::vector<std::unique_ptr<Part>> parts_;
  std::vector<std::unique_ptr<btTypedConstraint>> joints_;

  std::vector<int> parents_;        // each bone's parent bone
  std::vector<int> partOfBone_;     // the part a bone's body is, or -1
  std::vector<btTransform> startLocal_;  // each bone relative to its parent at the start
  std::vector<btTransform> bindModel_;   // each bone in the skeleton's bind pose, figure space
  std::vector<BoneTransform> bones_;
};

}  // namespace platform
