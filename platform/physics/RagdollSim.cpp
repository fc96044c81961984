#include "platform/physics/RagdollSim.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/physics/BulletMath.h"

namespace platform {

namespace {

constexpr float kGravity = -9.81f;
constexpr float kFixedStep = 1.0f / 120;
constexpr int kMaxSteps = 12;
// Twice Bullet's default: a chain of eleven bodies keeps its joints closer together.
constexpr int kSolverIterations = 20;
constexpr int kGroundGroup = 1;
constexpr int kLimbGroup = 2;
constexpr float kLimbFriction = 0.8f;
constexpr float kLinearDamping = 0.05f;
constexpr float kAngularDamping = 0.85f;
// Slower than this a body may fall asleep (after Bullet's two seconds of it).
constexpr float kSleepSpeed = 0.3f;
constexpr float kSleepSpin = 0.6f;

enum class JointKind { None, ConeTwist, Hinge };

// One body of the ragdoll. Its capsule runs from the position of bone `from` to that of `to` (the
// part's own bone when null) and on by `beyond`, all in the part's bone space. It hangs from the
// part whose bone is `parent` by a joint at its own bone. A cone-twist joint lets the limb swing
// within `swing` degrees of the cone's centre, which is the bind pose turned by `pitch` degrees
// about the parent bone's x axis and then `roll` about its z axis, and twist within `twist`
// degrees. A hinge bends about the bone's x axis, pitched from `low` to `high` degrees off the bind
// pose.
struct PartSpec {
  const char* bone;
  const char* from = nullptr;
  const char* to = nullptr;
  Vec3 beyond{0, 0, 0};
  float radius = 0.05f;
  float mass = 1;
  const char* parent = nullptr;
  JointKind joint = JointKind::None;
  float swing = 0, twist = 0, pitch = 0, roll = 0;
  float low = 0, high = 0;
};

// A person of about 70 kg. A positive pitch turns +y toward +z (forward), so a hanging limb swings
// back: a hip bends forward at a negative pitch, a knee bends at a positive one. A positive roll
// swings a hanging limb toward +x, the figure's right.
constexpr std::array kParts{
    PartSpec{.bone = "Hips", .from = "LeftUpperLeg", .to = "RightUpperLeg", .radius = 0.09f, .mass = 11},
    PartSpec{.bone = "Spine", .to = "Neck", .beyond = {0, -0.03f, 0}, .radius = 0.13f, .mass = 20, .parent = "Hips",
             .joint = JointKind::ConeTwist, .swing = 40, .twist = 25, .pitch = 15},
    PartSpec{.bone = "Head", .beyond = {0, 0.14f, 0}, .radius = 0.11f, .mass = 5, .parent = "Spine",
             .joint = JointKind::ConeTwist, .swing = 45, .twist = 50},
    PartSpec{.bone = "LeftUpperArm", .to = "LeftLowerArm", .radius = 0.05f, .mass = 2.5f, .parent = "Spine",
             .joint = JointKind::ConeTwist, .swing = 80, .twist = 60, .pitch = -50, .roll = -20},
    PartSpec{.bone = "LeftLowerArm", .to = "LeftHand", .beyond = {0, -0.06f, 0}, .radius = 0.04f, .mass = 1.8f,
             .parent = "LeftUpperArm", .joint = JointKind::Hinge, .low = -145, .high = 0},
    PartSpec{.bone = "RightUpperArm", .to = "RightLowerArm", .radius = 0.05f, .mass = 2.5f, .parent = "Spine",
             .joint = JointKind::ConeTwist, .swing = 80, .twist = 60, .pitch = -50, .roll = 20},
    PartSpec{.bone = "RightLowerArm", .to = "RightHand", .beyond = {0, -0.06f, 0}, .radius = 0.04f, .mass = 1.8f,
             .parent = "RightUpperArm", .joint = JointKind::Hinge, .low = -145, .high = 0},
    PartSpec{.bone = "LeftUpperLeg", .to = "LeftLowerLeg", .radius = 0.07f, .mass = 8.5f, .parent = "Hips",
             .joint = JointKind::ConeTwist, .swing = 70, .twist = 30, .pitch = -45, .roll = -10},
    PartSpec{.bone = "LeftLowerLeg", .to = "LeftFoot", .beyond = {0, -0.05f, 0.02f}, .radius = 0.055f, .mass = 4.5f,
             .parent = "LeftUpperLeg", .joint = JointKind::Hinge, .low = 0, .high = 150},
    PartSpec{.bone = "RightUpperLeg", .to = "RightLowerLeg", .radius = 0.07f, .mass = 8.5f, .parent = "Hips",
             .joint = JointKind::ConeTwist, .swing = 70, .twist = 30, .pitch = -45, .roll = 10},
    PartSpec{.bone = "RightLowerLeg", .to = "RightFoot", .beyond = {0, -0.05f, 0.02f}, .radius = 0.055f, .mass = 4.5f,
             .parent = "RightUpperLeg", .joint = JointKind::Hinge, .low = 0, .high = 150},
};

btTransform frameOf(const BoneTransform& t) { return btTransform(toBt(t.rotation), toBt(t.position)); }

int requireBone(const Skeleton& skeleton, const char* name) {
  int bone = skeleton.findBone(name);
  if (bone < 0) throw std::invalid_argument("a ragdoll needs bone '" + std::string(name) + "' on skeleton '" + skeleton.path + "'");
  return bone;
}

std::vector<btTransform> bindModelOf(const Skeleton& skeleton) {
  std::vector<btTransform> model;
  for (const Bone& b : skeleton.bones) {
    btTransform local(toBt(b.bind.rotation), toBt(b.bind.position));
    model.push_back(b.parent < 0 ? local : model[static_cast<std::size_t>(b.parent)] * local);
  }
  return model;
}

// A frame at `origin` whose x axis is `along` and whose z axis is as near `side` as it can be.
btTransform frameAlong(const btVector3& origin, const btVector3& along, const btVector3& side) {
  btVector3 x = along.normalized();
  btVector3 z = (side - x * side.dot(x)).normalized();
  btVector3 y = z.cross(x);
  btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
  return btTransform(basis, origin);
}

}  // namespace

struct RagdollSim::Part {
  int bone = 0;
  btTransform bodyInBone;  // the body's frame (its capsule's centre, y along it) in its bone's space
  btVector3 axis;          // the capsule's direction in its bone's space
  std::unique_ptr<btCapsuleShape> shape;
  std::unique_ptr<btRigidBody> body;
};

RagdollSim::RagdollSim(const Skeleton& skeleton, const std::vector<BoneTransform>& bones, const RagdollLaunch& launch,
                       std::vector<RagdollGround> ground)
    : groundShapes_(std::move(ground)) {
  if (static_cast<int>(bones.size()) != skeleton.boneCount())
    throw std::invalid_argument("a ragdoll's starting pose has " + std::to_string(bones.size()) + " bones, skeleton '" +
                                skeleton.path + "' " + std::to_string(skeleton.boneCount()));
  world_.setGravity({0, kGravity, 0});
  world_.getSolverInfo().m_numIterations = kSolverIterations;
  bindModel_ = bindModelOf(skeleton);
  partOfBone_.assign(bones.size(), -1);
  for (int i = 0; i < static_cast<int>(kParts.size()); ++i) addPart(skeleton, i, bones, launch);
  if (partOfBone_[0] < 0) throw std::invalid_argument("a ragdoll's root bone must carry a body");
  for (int i = 0; i < static_cast<int>(kParts.size()); ++i) addJoint(skeleton, i);

  for (const Bone& b : skeleton.bones) parents_.push_back(b.parent);
  for (std::size_t b = 0; b < bones.size(); ++b) {
    int parent = parents_[b];
    startLocal_.push_back(parent < 0 ? btTransform::getIdentity()
                                     : frameOf(bones[static_cast<std::size_t>(parent)]).inverse() * frameOf(bones[b]));
  }
  bones_ = bones;

  for (RagdollGround& g : groundShapes_) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, g.shape.get());
    info.m_friction = g.friction;
    auto body = std::make_unique<btRigidBody>(info);
    body->setWorldTransform(btTransform(toBt(g.rotation), toBt(g.position)));
    world_.addRigidBody(body.get(), kGroundGroup, kLimbGroup);
    ground_.push_back(std::move(body));
  }
}

RagdollSim::~RagdollSim() {
  for (auto& j : joints_) world_.removeConstraint(j.get());
  for (auto& p : parts_) world_.removeRigidBody(p->body.get());
  for (auto& g : ground_) world_.removeRigidBody(g.get());
}

void RagdollSim::addPart(const Skeleton& skeleton, int specIndex, const std::vector<BoneTransform>& bones,
                         const RagdollLaunch& launch) {
  const PartSpec& spec = kParts[static_cast<std::size_t>(specIndex)];
  auto part = std::make_unique<Part>();
  part->bone = requireBone(skeleton, spec.bone);
  const btTransform toBone = bindModel_[static_cast<std::size_t>(part->bone)].inverse();
  auto pointOf = [&](const char* name) {
    return name ? toBone * bindModel_[static_cast<std::size_t>(requireBone(skeleton, name))].getOrigin() : btVector3(0, 0, 0);
  };
  const btVector3 a = pointOf(spec.from);
  const btVector3 b = pointOf(spec.to) + toBt(spec.beyond);
  part->axis = (b - a).normalized();
  part->bodyInBone = btTransform(shortestArcQuat(btVector3(0, 1, 0), part->axis), (a + b) * 0.5f);
  part->shape = std::make_unique<btCapsuleShape>(spec.radius, (b - a).length());

  btVector3 inertia;
  part->shape->calculateLocalInertia(spec.mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(spec.mass, nullptr, part->shape.get(), inertia);
  info.m_friction = kLimbFriction;
  info.m_linearDamping = kLinearDamping;
  info.m_angularDamping = kAngularDamping;
  info.m_linearSleepingThreshold = kSleepSpeed;
  info.m_angularSleepingThreshold = kSleepSpin;
  part->body = std::make_unique<btRigidBody>(info);
  btRigidBody& body = *part->body;
  body.setWorldTransform(frameOf(bones[static_cast<std::size_t>(part->bone)]) * part->bodyInBone);
  const btVector3 at = body.getWorldTransform().getOrigin();
  const btVector3 spin = toBt(launch.angularVelocity);
  body.setLinearVelocity(toBt(launch.velocity) + spin.cross(at - toBt(launch.center)));
  body.setAngularVelocity(spin);
  // Fast limbs against a thin ground: sweep them.
  body.setCcdMotionThreshold(spec.radius);
  body.setCcdSweptSphereRadius(spec.radius * 0.8f);
  world_.addRigidBody(&body, kLimbGroup, kGroundGroup);
  partOfBone_[static_cast<std::size_t>(part->bone)] = specIndex;
  parts_.push_back(std::move(part));
}

void RagdollSim::addJoint(const Skeleton& skeleton, int specIndex) {
  const PartSpec& spec = kParts[static_cast<std::size_t>(specIndex)];
  if (spec.joint == JointKind::None) return;
  const int parentPart = partOfBone_[static_cast<std::size_t>(requireBone(skeleton, spec.parent))];
  if (parentPart < 0) throw std::invalid_argument(std::string("a ragdoll part hangs from bone '") + spec.parent + "', which has no body");
  Part& child = *parts_[static_cast<std::size_t>(specIndex)];
  Part& parent = *parts_[static_cast<std::size_t>(parentPart)];
  const btTransform& childBind = bindModel_[static_cast<std::size_t>(child.bone)];
  const btTransform& parentBind = bindModel_[static_cast<std::size_t>(parent.bone)];
  // The joint's frame in the bind pose, figure space: at the child's bone, x along the child's
  // capsule, z along the child bone's x axis (a hinge turns about z).
  const btTransform joint =
      frameAlong(childBind.getOrigin(), childBind.getBasis() * child.axis, childBind.getBasis() * btVector3(1, 0, 0));
  const btTransform parentBody = parentBind * parent.bodyInBone;
  const btTransform childBody = childBind * child.bodyInBone;
  const btTransform inChild = childBody.inverse() * joint;
  if (spec.joint == JointKind::Hinge) {
    auto hinge = std::make_unique<btHingeConstraint>(*parent.body, *child.body, parentBody.inverse() * joint, inChild);
    // Bullet's hinge angle grows as the child turns the other way about z, against the pitch.
    hinge->setLimit(btRadians(-spec.high), btRadians(-spec.low));
    joints_.push_back(std::move(hinge));
  } else {
    btQuaternion centreInBone(btVector3(1, 0, 0), btRadians(spec.pitch));
    centreInBone = centreInBone * btQuaternion(btVector3(0, 0, 1), btRadians(spec.roll));
    const btQuaternion toParent = parentBind.getRotation();
    btTransform centred = joint;
    centred.setRotation(toParent * centreInBone * toParent.inverse() * joint.getRotation());
    auto cone = std::make_unique<btConeTwistConstraint>(*parent.body, *child.body, parentBody.inverse() * centred, inChild);
    cone->setLimit(btRadians(spec.swing), btRadians(spec.swing), btRadians(spec.twist));
    joints_.push_back(std::move(cone));
  }
  world_.addConstraint(joints_.back().get(), true);
}

void RagdollSim::step(float dt) {
  if (dt > 0) world_.stepSimulation(dt, kMaxSteps, kFixedStep);
}

const std::vector<BoneTransform>& RagdollSim::bones() {
  std::vector<btTransform> world(bones_.size());
  for (std::size_t b = 0; b < bones_.size(); ++b) {
    const int part = partOfBone_[b];
    if (part >= 0) {
      const Part& p = *parts_[static_cast<std::size_t>(part)];
      world[b] = p.body->getWorldTransform() * p.bodyInBone.inverse();
    } else {
      world[b] = world[static_cast<std::size_t>(parents_[b])] * startLocal_[b];
    }
    bones_[b].position = toGlm(world[b].getOrigin());
    bones_[b].rotation = toGlm(world[b].getRotation());
    bones_[b].scale = Vec3(1);
  }
  return bones_;
}

float RagdollSim::fastestSpeed() const {
  float fastest = 0;
  for (const auto& p : parts_) fastest = std::max(fastest, p->body->getLinearVelocity().length());
  return fastest;
}

}  // namespace platform
