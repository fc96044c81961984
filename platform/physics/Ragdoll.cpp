/*
 * Replaces an animated figure with a simulated one on waking, then turns the simulated bones back
 * into a pose on request. The build collects the figure's bones in world space, the carrier's
 * motion and nearby static shapes, and hands them to a RagdollSim that is stepped each late frame.
 * Until that simulation exists, stepping does nothing and the pose is null.
 */
#include "platform/physics/Ragdoll.h"

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/FigureLook.h"
#include "platform/core/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RagdollSim.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {

// The rider's bones in world space, from its animator's last pose.
std::vector<BoneTransform> worldBones(const Transform& figure, const Pose& pose) {
  std::vector<BoneTransform> bones;
  // The figure's scale goes into the positions through transformPoint, and the bones themselves
  // carry a scale of 1.
  for (int b = 0; b < pose.boneCount(); ++b)
    bones.push_back({figure.transformPoint(pose.modelPosition(b)), figure.rotation() * pose.modelRotation(b), Vec3(1)});
  return bones;
}

RagdollLaunch launchOf(const Rigidbody* carrier) {
  if (!carrier) return {};
  // The centre of mass goes along because a limb away from it also gets speed from the carrier's
  // spin.
  return {carrier->velocity(), carrier->angularVelocity(), carrier->worldCenterOfMass()};
}

// How far the point is from the box, 0 inside it.
float distanceToBox(const btVector3& point, const btVector3& low, const btVector3& high) {
  // Clamping each coordinate gives the box's closest point: for x = 5 and a box from 0 to 3 it is
  // 3, which is 2 away. A point inside is its own nearest point.
  const btVector3 nearest(btClamped(point.x(), low.x(), high.x()), btClamped(point.y(), low.y(), high.y()),
                          btClamped(point.z(), low.z(), high.z()));
  return (point - nearest).length();
}

void wearColours(FigureLook& look, const FigureLook& of) {
  look.skin = of.skin;
  look.hair = of.hair;
  look.eyes = of.eyes;
  look.shirt = of.shirt;
  look.shorts = of.shorts;
  look.shoes = of.shoes;
  look.cap = of.cap;
  look.helmet = of.helmet;
  look.gloves = of.gloves;
}

}  // namespace

Ragdoll::Ragdoll() = default;

Ragdoll::~Ragdoll() = default;

void Ragdoll::onAwake() { build(); }

void Ragdoll::onLateFrame() {
  if (sim_) sim_->step(time().delta());
}

void Ragdoll::build() {
  const Animation* animation = world().find<Animation>();
  // Without a posing Animation service there is quietly no ragdoll, whereas the wrong setups below
  // throw.
  if (!animation || !animation->posing()) return;
  auto* look = gameObject().getComponent<FigureLook>();
  if (!look || !look->look) throw Fault("", gameObject().path() + " has no FigureLook with a look to draw its ragdoll");
  GameObject& figure = *rider;
  const auto* animator = figure.getComponent<Animator>();
  const Pose* posed = animator ? animator->pose() : nullptr;
  // The pose's bone indices are used on the look's skeleton, so both must name the same one.
  if (!posed || animator->controller()->skeleton != look->look->skeleton)
    throw Fault("", figure.path() + " is not posed on skeleton '" + look->look->skeleton + "'");
  skeleton_ = world().assets().load<Skeleton>(look->look->skeleton);
  std::vector<BoneTransform> bones = worldBones(figure.transform(), *posed);
  // The ground is picked once, around the first bone's starting position, and not gathered again
  // as the ragdoll moves.
  std::vector<RagdollGround> ground = groundNear(bones[0].position);
  sim_ = std::make_unique<RagdollSim>(*skeleton_, bones, launchOf(carrier.get()), std::move(ground));
  pose_ = Pose(*skeleton_);
  if (const auto* riderLook = figure.getComponent<FigureLook>()) wearColours(*look, *riderLook);
}

std::vector<RagdollGround> Ragdoll::groundNear(const Vec3& point) const {
  std::vector<RagdollGround> ground;
  const Physics* physics = world().find<Physics>();
  if (!physics) return ground;
  for (const Collider* c : physics->staticColliders()) {
    if (!physics->layersCollide(c->gameObject().layer(), gameObject().layer())) continue;
    const Transform& t = c->transform();
    RagdollGround g{c->buildShape(glm::abs(t.lossyScale()), false), t.transformPoint(c->center), t.rotation(), c->friction};
    // Some colliders build no shape, such as a MeshCollider without a mesh; they must be dropped
    // before the bounding box is read.
    if (!g.shape) continue;
    btVector3 low, high;
    g.shape->getAabb(toBt(g.position, g.rotation), low, high);
    // Measured to the bounding box and not the centre, so a wide floor under the figure counts
    // however far off its middle lies.
    if (distanceToBox(toBt(point), low, high) <= groundReach) ground.push_back(std::move(g));
  }
  return ground;
}

const Pose* Ragdoll::pose() {
  if (!sim_) return nullptr;
  const std::vector<BoneTransform>& bones = sim_->bones();
  const Transform& own = transform();
  const Quat ownToWorld = own.rotation();
  for (int b = 0; b < pose_.boneCount(); ++b) {
    const BoneTransform& bone = bones[static_cast<std::size_t>(b)];
    const int parent = skeleton_->bones[static_cast<std::size_t>(b)].parent;
    BoneTransform& local = pose_.local(b);
    // A root bone is expressed relative to this object, the others relative to their parent bone.
    // With an unturned parent at (0, 1, 0), a child at (0, 1.5, 0) gets the local position (0,
    // 0.5, 0).
    if (parent < 0) {
      local.position = own.inverseTransformPoint(bone.position);
      local.rotation = glm::inverse(ownToWorld) * bone.rotation;
    } else {
      const BoneTransform& up = bones[static_cast<std::size_t>(parent)];
      local.position = glm::inverse(up.rotation) * (bone.position - up.position);
      local.rotation = glm::inverse(up.rotation) * bone.rotation;
    }
  }
  // Must follow the loop, as the model-space bones derive from the local ones. The returned pose
  // is a member that the next call overwrites.
  pose_.updateModel();
  return &pose_;
}

}  // namespace platform
