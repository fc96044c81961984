#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/physics/WheelSettings.h"

namespace platform {

class BodySim;
class Collider;
class Physics;
class SimWorld;

// Where a wheel touches the ground, as of the last step.
struct WheelHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  Collider* collider = nullptr;
  Vec3 forwardDir{0, 0, 0};
  Vec3 sidewaysDir{0, 0, 0};
  float force = 0;         // suspension force, N
  float forwardSlip = 0;   // m/s the tyre still slides along forwardDir after its grip acted
  float sidewaysSlip = 0;  // the same along sidewaysDir
};

// A wheel of the nearest Rigidbody on its object or an ancestor: a ray-cast suspension with a
// tyre. The suspension hangs from `center` down along the object's up axis for
// suspensionDistance; the wheel turns about that axis by steerAngle degrees and rolls along the
// object's forward axis. Torques are in N·m.
class WheelCollider : public Component {
public:
  float radius = 0.5f;
  float mass = 20;  // kg, for the wheel's own spin
  float suspensionDistance = 0.3f;
  float forceAppPointDistance = 0;  // how far above the contact the tyre forces act
  Vec3 center{0, 0, 0};
  SuspensionSpring suspensionSpring;
  WheelFriction forwardFriction;
  WheelFriction sidewaysFriction;
  float motorTorque = 0;
  float brakeTorque = 0;
  float steerAngle = 0;

  float rpm() const;
  bool isGrounded() const { return hit_.has_value(); }
  const std::optional<WheelHit>& groundHit() const { return hit_; }

  void onEnabled() override;
  void onDisabled() override;

  static void describe(TypeBuilder<WheelCollider>& t) {
    t.field("radius", &WheelCollider::radius)
        .field("mass", &WheelCollider::mass)
        .field("suspensionDistance", &WheelCollider::suspensionDistance)
        .field("forceAppPointDistance", &WheelCollider::forceAppPointDistance)
        .field("center", &WheelCollider::center)
        .field("suspensionSpring", &WheelCollider::suspensionSpring)
        .field("forwardFriction", &WheelCollider::forwardFriction)
        .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .field("motorTorque", &WheelCollider::motorTorque)
        .field("brakeTorque", &WheelCollider::brakeTorque)
        .field("steerAngle", &WheelCollider::steerAngle);
  }

private:
  friend class Physics;
  class Contact;

  // A step of the wheel on its body, before Bullet's: first the suspension of every wheel, which
  // gives each tyre its load, then the tyres.
  void suspend(BodySim& body, const SimWorld& world, float dt);
  void grip(BodySim& body, float dt);
  float springForce(Contact& c, float compression, float dt) const;
  void driveAndBrake(Contact& c, float load, float dt);
  void holdSideways(Contact& c, float load, float dt);
  void spinFreely(float dt);
  float spinInertia() const { return 0.5f * mass * radius * radius; }

  Physics* physics_ = nullptr;
  BodySim* body_ = nullptr;
  BodySim* ground_ = nullptr;  // the ground's body when it has one
  float spin_ = 0;  // rad/s
  std::optional<WheelHit> hit_;
};

}  // namespace platform
