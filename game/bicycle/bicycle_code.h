#pragma once
#include <optional>

#include "game/bicycle/controlHub.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

class pedalControls;

// The rear wheel slides while its sideways grip is below this stiffness (the skid's sound and marks), and the
// bicycle counts as standing at or below this speed.
inline constexpr float kSlidingStiffness = 0.5f;
inline constexpr float kStandingKmh = 1;

// The ridden bicycle: every physics step it turns the hub's inputs into wheel torques, steering,
// grip changes and moves of the centre-of-mass marker, places the visual wheels and fork, measures
// the speed in km/h, detects a crash from the frame's tilt, toggles reverse and restarts on request.
//
// How it stays up: the designer puts the mass-centre marker (normalCoM) below the road. The tyres'
// sideways grip then holds the body like a pendulum hanging from the contact patches, and a turn
// leans it inward until the lean's tangent matches the sideways acceleration over g, as a ridden
// bicycle leans; no hidden righting force is added. The crash bands stay reachable: full steering
// at speed leans it past the roll band, a bar at chest height pitches it over, and a crash lifts
// the marker to CoMWhenCrahsed so the fallen bicycle topples and stays down.
class bicycle_code : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;
  using TransformRef = platform::Ref<platform::Transform>;

  platform::Ref<platform::WheelCollider> coll_frontWheel;
  platform::Ref<platform::WheelCollider> coll_rearWheel;
  Object meshFrontWheel;  // first child of the front collider's object
  Object meshRearWheel;   // first child of the rear collider's object
  bool isFrontWheelInAir = true;
  float stiffPowerGain = 0;  // skid amount, 0..0.9
  float tmpMassShift = 0;    // m, fore/aft marker offset from weight shift
  bool crashed = false;
  float crashAngle01 = 0, crashAngle02 = 0;  // roll crash band, degrees
  float crashAngle03 = 0, crashAngle04 = 0;  // pitch crash band, degrees
  TransformRef CoM;  // mass-centre marker, a child of this object
  float normalCoM = 0;
  float CoMWhenCrahsed = 0;
  TransformRef rearPendulumn;  // optional rear swing arm
  TransformRef steeringWheel;
  TransformRef suspensionFront_down;
  int normalFrontSuspSpring = 0;
  int normalRearSuspSpring = 0;
  bool forgeBlocked = true;
  float baseDistance = 0;
  platform::Curve wheelbarRestrictCurve{{{0, 20, 0, 0}, {100, 1, 0, 0}}};
  float tempMaxWheelAngle = 0;
  platform::Vec3 wheelCCenter{0, 0, 0};
  std::optional<platform::RaycastHit> hit;
  float frontBrakePower = 0;  // N·m; the scene's value times 30 after the start
  float LegsPower = 0;        // N·m; the scene's value times 20 after the start
  float airRes = 0;
  Object ctrlHub;
  platform::Ref<controlHub> outsideControls;
  float frontWheelAPD = 0;
  Object pedals;
  platform::Ref<pedalControls> linkToStunt;
  bool rearPend = false;
  float bikeSpeed = 0;  // km/h, to 0.1
  bool isReverseOn = false;

  // km/h rounded to a tenth, halves to the even tenth.
  static float roundedKmh(float kmh);
  static float speedKmh(const platform::Vec3& velocity);

  void onStart() override;
  void onPhysicsStep() override;

  // Places and spins the visual wheel of `c` and finds whether the front wheel is in the air.
  void ApplyLocalPositionToVisuals(platform::WheelCollider& c);
  void RearSuspensionRestoration();
  // Releases the fork after a front-brake phase: down to `sn`, then back up by 500 a step.
  void FrontSuspensionRestoration(int sn);

  static void describe(platform::TypeBuilder<bicycle_code>& t);

private:
  platform::Rigidbody& body() const { return *body_; }
  float roll() const { return transform().localEulerAngles().z; }
  float pitch() const { return transform().localEulerAngles().x; }
  void applyMarker();
  void setMarker(const platform::Vec3& local) { CoM->setLocalPosition(local); }
  platform::Vec3 marker() const { return CoM->localPosition(); }
  void paint(const Object& wheel, platform::Color color) const;
  void stopWheels();

  void placeVisuals();
  void measureSpeed();
  void pedal();
  void pedalFully();
  void brakeFront();
  void brakeRear();
  void toggleReverse();
  void steer();
  void shiftWeight();
  void coast();
  void restartIfAsked();
  void testCrash();

  platform::Ref<platform::Rigidbody> body_;
};
