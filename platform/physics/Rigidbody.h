#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"

namespace platform {

class BodySim;
class Physics;

// How addForce and its relatives treat their vector.
enum class ForceMode {
  Force,          // newtons, over the next step
  Impulse,        // newton-seconds, at once
  Acceleration,   // m/s², over the next step, whatever the mass
  VelocityChange  // m/s, at once, whatever the mass
};

// Makes its object move under physics. The colliders on its object and its descendants form its
// shape. Drag slows it by v ← v / (1 + drag · dt) each step, linear and angular alike. Kinematic
// bodies are not moved by physics: they follow their transform and push what they meet.
//
// The run-time methods need the body to be simulated (enabled, active, in a world with Physics);
// they raise a Fault otherwise. Each write wakes a sleeping body.
class Rigidbody : public Component {
public:
  float mass = 1;  // kg
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool interpolate = false;  // stored for the renderer; the simulation ignores it
  bool freezeRotation = false;

  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // rad/s, world axes
  void setAngularVelocity(const Vec3& w);
  // In the object's frame, in metres. It starts at the centre of the colliders; once set, it
  // stays where it was set. Moving it does not move the object where it is drawn.
  Vec3 centerOfMass() const;
  void setCenterOfMass(const Vec3& local);
  Vec3 worldCenterOfMass() const;
  // The diagonal of the inertia tensor in the object's frame, kg·m². It follows the mass and the
  // colliders until set.
  Vec3 inertiaTensor() const;
  void setInertiaTensor(const Vec3& diagonal);

  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode = ForceMode::Force);

  // Move the body at once, without passing through the space between.
  void setPosition(const Vec3& position);
  void setRotation(const Quat& rotation);

  void onEnabled() override;
  void onDisabled() override;

  static void describe(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("interpolate", &Rigidbody::interpolate)
        .field("freezeRotation", &Rigidbody::freezeRotation);
  }

private:
  friend class Physics;
  BodySim& sim() const;

  Physics* physics_ = nullptr;
  BodySim* sim_ = nullptr;
};

}  // namespace platform
