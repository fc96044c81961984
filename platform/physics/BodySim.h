#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Transform.h"
#include "platform/physics/Pose.h"
#include "platform/physics/SimObject.h"

namespace platform {

class ColliderSim;
class Rigidbody;
class SimWorld;

// The Bullet side of a Rigidbody: one btRigidBody whose compound holds the solid colliders on the
// body's object and its descendants. Bullet keeps the body at its centre of mass, so its pose is
// the object's pose moved by the centre of mass; the compound's children sit at their poses minus
// the centre of mass. A kinematic body is held with mass 0 and follows its transform. It looks at
// its transform, and at where its parts sit, only after they moved.
class BodySim : TransformWatcher {
public:
  BodySim(Rigidbody& component, SimWorld& world);
  ~BodySim();
  BodySim(const BodySim&) = delete;
  BodySim& operator=(const BodySim&) = delete;

  Rigidbody& component() const { return component_; }
  btRigidBody& body() { return body_; }
  // Hierarchy depth of the body's object: parents write back before their children.
  int depth() const { return depth_; }

  // Stops following the transform, before the body leaves the physics. (A world being torn down
  // frees its objects first: the destructor does not touch the component.)
  void leave();

  void addMember(ColliderSim& collider);
  void removeMember(ColliderSim& collider);
  // A member collider moved or changed: the next sync checks where the parts are.
  void memberMoved() { partsMoved_ = true; }
  // Builds the compound again from the members, keeping the object where it is drawn.
  void rebuild();

  // Before a step or a query: applies the component's fields, rebuilds when a member moved
  // against the body, keeps the body on its object's layer and takes over a pose set by code.
  void sync(float dt);
  // After a step: writes a dynamic body's pose to its object; then remembers every pose.
  void writeBack();
  void rememberPose();
  // The velocities before the step, for the relative velocity of the contacts it finds.
  void recordVelocity();
  Vec3 velocityBeforeAt(const Vec3& worldPoint) const;

  bool held() const { return (body_.getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) != 0; }
  Vec3 centerOfMass() const { return com_; }
  void setCenterOfMass(const Vec3& local);
  Vec3 inertia() const;
  void setInertia(const Vec3& diagonal);
  // Puts the object's pose into Bullet at once, without motion.
  void teleport(const Pose& visual);

private:
  void transformMoved() override;

  struct Settings {
    float mass = 1, drag = 0, angularDrag = 0, dt = 0;
    bool useGravity = true, kinematic = false, freezeRotation = false;
    bool operator==(const Settings&) const = default;
  };

  Pose visualPose() const;
  btTransform bodyTransform(const Pose& visual) const;
  void applySettings(float dt);
  void applyMass();
  void setHeld(bool held);
  bool membersMoved() const;
  void moveCenterOfMass(const Vec3& local);
  void refreshBounds();

  Rigidbody& component_;
  SimWorld& world_;
  btEmptyShape empty_;
  btRigidBody body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<ColliderSim*> members_;
  std::vector<Pose> parts_;  // the compound children's poses in the body's frame
  SimObject info_;
  int depth_ = 0;
  Settings applied_;
  Vec3 com_{0, 0, 0};
  bool comSet_ = false;  // set by code: rebuilds keep it
  Vec3 autoInertia_{1, 1, 1};
  std::optional<Vec3> inertiaSet_;
  Pose last_;  // the object's pose as Bullet last had it
  bool moved_ = false;       // the transform moved since the last sync
  bool partsMoved_ = false;  // a member moved, or the scale changed, since the last sync
  Vec3 velocityBefore_{0, 0, 0}, angularBefore_{0, 0, 0};
};

}  // namespace platform
