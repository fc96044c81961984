/*
 * Runs the bicycle's physics step as a fixed chain of stages that share the wheel colliders, the
 * centre-of-mass marker, tmpMassShift and the crashed flag. onStart() must come first: it finds
 * the hub, the stunt link and the body, and records the spring rates that the restoration methods
 * later return to. A stage moves the marker with setMarker(), and the body takes over the new
 * centre in applyMarker(). Later stages overrule earlier ones, so coast() can cancel torques set
 * before it, and testCrash() has the last word on the rear motor.
 */
#include "game/bicycle/bicycle_code.h"

#include <algorithm>
#include <cmath>

#include "game/bicycle/pedalControls.h"
#include "platform/core/FindOrFault.h"
#include "platform/core/Renderer.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

using platform::Vec3;

namespace {

constexpr platform::Color kGreen{0, 1, 0, 1};
// The comparison is strict: a push of exactly 0.9 is still ordinary pedalling, and coast() uses
// the same limit when it recentres the weight.
constexpr float kFullPedal = 0.9f;
constexpr int kFullPedalRearSpring = 200000;
constexpr int kForkRecoveryStep = 500;
const Vec3 kStartPoint{0, 1, -11};
const Vec3 kRestartLift{0, 0.1f, 0};

}  // namespace

// With the default rounding mode 12.34 becomes 12.3, and 0.04 becomes exactly 0, which
// toggleReverse() relies on to see a standing bicycle.
float bicycle_code::roundedKmh(float kmh) { return std::nearbyint(kmh * 10) * 0.1f; }

// The factor 3.6 turns m/s into km/h, so 5 m/s gives 18. The length drops the direction: riding
// backwards also reads as a positive speed.
float bicycle_code::speedKmh(const Vec3& velocity) { return roundedKmh(glm::length(velocity) * 3.6f); }

void bicycle_code::onStart() {
  rearPend = static_cast<bool>(rearPendulumn);
  frontWheelAPD = coll_frontWheel->forceAppPointDistance;
  ctrlHub = &platform::findOrFault::object(world(), "gameScenario");
  outsideControls = &platform::findOrFault::component<controlHub>(*ctrlHub, "controlHub");
  pedals = &platform::findOrFault::object(world(), "bicycle_pedals");
  linkToStunt = &platform::findOrFault::component<pedalControls>(*pedals, "pedalControls");
  body_ = &platform::findOrFault::component<platform::Rigidbody>(gameObject(), "Rigidbody");

  // The tensor is read before the centre of mass moves and written back afterwards, so the body
  // keeps the same inertia whatever the move does to it.
  Vec3 inertia = body().inertiaTensor();
  body().setCenterOfMass(CoM->localPosition());
  body().setInertiaTensor(inertia);
  paint(meshFrontWheel, platform::kBlack);
  paint(meshRearWheel, platform::kBlack);
  body().interpolate = true;
  // Both powers are scaled in place, so this must run once per object; readers such as bike_sound
  // compare against the scaled value.
  frontBrakePower *= 30;
  LegsPower *= 20;
  normalRearSuspSpring = static_cast<int>(coll_rearWheel->suspensionSpring.spring);
  normalFrontSuspSpring = static_cast<int>(coll_frontWheel->suspensionSpring.spring);
  // Distance between the wheels along the frame; pedalFully() derives its marker offsets from it.
  baseDistance = coll_frontWheel->transform().localPosition().z - coll_rearWheel->transform().localPosition().z;
  platform::Transform& rearMesh = meshRearWheel->transform();
  rearMesh.setLocalPosition(rearMesh.localPosition() - Vec3(0, coll_rearWheel->suspensionDistance / 4, 0));
  platform::Transform& rear = coll_rearWheel->transform();
  // Moves the collider a twentieth of its height towards the parent's origin: 0.4 becomes 0.38.
  Vec3 p = rear.localPosition();
  rear.setLocalPosition({p.x, p.y - p.y / 20, p.z});
}

// The order matters. placeVisuals() finds whether the front wheel is in the air, which
// brakeFront() and coast() read, and measureSpeed() supplies bikeSpeed to the stages below it.
// measureSpeed() also resets angular drag and the front force point, so it must precede pedal()
// and brakeRear(), which override them for one step.
void bicycle_code::onPhysicsStep() {
  placeVisuals();
  measureSpeed();
  pedal();
  brakeFront();
  brakeRear();
  toggleReverse();
  steer();
  shiftWeight();
  coast();
  restartIfAsked();
  testCrash();
}

void bicycle_code::applyMarker() { body().setCenterOfMass(CoM->localPosition()); }

void bicycle_code::paint(const Object& wheel, platform::Color color) const {
  platform::findOrFault::component<platform::Renderer>(*wheel, "Renderer").color = color;
}

void bicycle_code::stopWheels() {
  for (platform::WheelCollider* w : {coll_frontWheel.get(), coll_rearWheel.get()}) {
    w->motorTorque = 0;
    w->brakeTorque = 0;
  }
}

// The colliders place the wheel meshes first, because the swing arm and the fork then take their
// pose from the meshes' new local heights.
void bicycle_code::placeVisuals() {
  ApplyLocalPositionToVisuals(*coll_frontWheel);
  ApplyLocalPositionToVisuals(*coll_rearWheel);
  platform::Transform& front = meshFrontWheel->transform();
  platform::Transform& rear = meshRearWheel->transform();
  if (rearPend) {
    Vec3 e = rearPendulumn->localEulerAngles();
    // One degree for each hundredth of height, less 8: a rear mesh at 0.10 tilts the arm to 2
    // degrees.
    rearPendulumn->setLocalEulerAngles({rear.localPosition().y * 100 - 8, e.y, e.z});
  }
  Vec3 fork = suspensionFront_down->localPosition();
  suspensionFront_down->setLocalPosition({fork.x, front.localPosition().y - 0.15f, fork.z});
  Vec3 wheel = front.localPosition();
  // Slides the wheel along the slanted fork: a mesh height of 0 puts the fork at -0.15 and moves
  // the wheel by 0.25 / -5 = -0.05.
  front.setLocalPosition({wheel.x, wheel.y, wheel.z + (suspensionFront_down->localPosition().y + 0.4f) / -5});
  // Black is the resting colour of every step; pedal() and the brakes repaint a wheel later in the
  // same step.
  paint(meshFrontWheel, platform::kBlack);
  paint(meshRearWheel, platform::kBlack);
}

void bicycle_code::measureSpeed() {
  Vec3 velocity = body().velocity();
  float metresPerSecond = glm::length(velocity);
  // A crashed bicycle keeps the low drags that testCrash() gave it.
  if (!crashed) {
    body().drag = metresPerSecond / 210 * airRes;
    body().angularDrag = 7 + metresPerSecond / 20;
  }
  bikeSpeed = speedKmh(velocity);
  // Counts from the start value, not the current one, so it doesn't drift: 0.3 at 50 km/h gives
  // 0.25, and the floor keeps it above zero.
  coll_frontWheel->forceAppPointDistance = std::max(frontWheelAPD - bikeSpeed / 1000, 0.001f);
}

// A full push passes through the ordinary branch first; pedalFully() then builds on the marker set
// there and replaces the torque. In every other case, reverse and crash included, the rear spring
// returns to its scene value.
void bicycle_code::pedal() {
  float v = outsideControls->Vertical;
  if (!crashed && v > 0) {
    if (!isReverseOn) {
      coll_frontWheel->brakeTorque = 0;
      // The front brake is released here because brakeFront() doesn't clear its torque when
      // braking ends.
      coll_rearWheel->motorTorque = LegsPower * v;
    } else {
      // Backwards, weakening as the speed grows.
      coll_rearWheel->motorTorque = bikeSpeed * 50 - 0.5f * v * LegsPower;
    }
    paint(meshRearWheel, kGreen);
    setMarker({marker().x, normalCoM, tmpMassShift});
    applyMarker();
  }
  if (!crashed && v > kFullPedal && !isReverseOn)
    pedalFully();
  else
    RearSuspensionRestoration();
}

void bicycle_code::pedalFully() {
  log().info("jumping from here");
  coll_frontWheel->brakeTorque = 0;
  coll_rearWheel->motorTorque = LegsPower * 1.2f;
  paint(meshRearWheel, kGreen);
  body().angularDrag = 100;
  // pedal() has just set this z to tmpMassShift. With a baseDistance of 1.4 the new forward offset
  // is tmpMassShift - (-1 + 1.38), that is 0.38 further back.
  Vec3 m = marker();
  // The sideways offset takes the previous forward one.
  setMarker({m.z, m.y, tmpMassShift - (baseDistance / -1.4f + 1.38f)});
  // Roll runs from 0 to 360, so both sides need a test: 9 degrees gives 0.3, 350 gives 10 / 30 =
  // 0.33, and from 15 degrees on it stays at 0.5.
  float r = roll();
  float lean = 0;
  if (r < 70) lean = std::min(r / 30, 0.5f);
  if (r > 290) lean = std::min((360 - r) / 30, 0.5f);
  float speedFactor = bikeSpeed / 3 / 100;
  if (speedFactor + lean > 0.5f) speedFactor = 0.5f;
  m = marker();
  // Lowers the marker further as speed grows: with a baseDistance of 1.4, upright at 30 km/h, it
  // is -0.495 - 0.1 = -0.595.
  setMarker({m.x, -(baseDistance / -2.8f + 0.995f) - speedFactor, m.z});
  applyMarker();
  coll_rearWheel->suspensionSpring.spring = kFullPedalRearSpring;
}

// Braking is a negative Vertical with the front wheel on the ground. Otherwise the fork recovers,
// while clearing the brake torque is left to pedal() and stopWheels().
void bicycle_code::brakeFront() {
  float v = outsideControls->Vertical;
  if (crashed || v >= 0 || isFrontWheelInAir) {
    FrontSuspensionRestoration(0);
    return;
  }
  coll_frontWheel->brakeTorque = -v * frontBrakePower;
  coll_rearWheel->motorTorque = 0;
  Vec3 m = marker();
  if (bikeSpeed > 1) {
    // The marker climbs a little each step, which lets a held brake tip the bicycle forward: a
    // power of 3000 without weight shift adds 0.015, or 0.0125 with the rear brake on too.
    m.y += frontBrakePower / 200000 + tmpMassShift / 50 - (outsideControls->rearBrakeOn ? 0.0025f : 0.0f);
    m.z += 0.0025f;
  } else if ((roll() < 45 || roll() > 315) && (pitch() < 5 || pitch() > 355)) {
    m.y = normalCoM;
  }
  if (m.y >= -0.2f) m.y = -0.2f;
  // The test reads the forward offset and the value goes to the height, as the bicycle has always done.
  if (m.z >= body().mass / 500 + 0.2f) m.y = body().mass / 500 + 0.2f;
  setMarker(m);
  applyMarker();
  paint(meshFrontWheel, platform::kRed);
  // Arms FrontSuspensionRestoration(), which drops the fork spring once when this braking ends.
  forgeBlocked = true;
}

// Holding the brake builds stiffPowerGain and takes sideways grip from the rear wheel; releasing
// it lets the gain decay by 0.05 a step, so a gain of 0.5 needs about ten steps to fade.
void bicycle_code::brakeRear() {
  platform::WheelCollider& rear = *coll_rearWheel;
  if (crashed || !outsideControls->rearBrakeOn) {
    rear.brakeTorque = 0;
    stiffPowerGain = std::max(stiffPowerGain - 0.05f, 0.0f);
    rear.sidewaysFriction.stiffness = 1 - stiffPowerGain;
    coll_frontWheel->sidewaysFriction.stiffness = 1 - stiffPowerGain;
    return;
  }
  rear.brakeTorque = frontBrakePower * 0.5f;
  Vec3 m = marker();
  if (pitch() > 180 && pitch() < 350) m.z = tmpMassShift;
  coll_frontWheel->forceAppPointDistance = 0.25f;
  // At 30 km/h the gain grows by 0.025 - 0.003 = 0.022 a step up to 0.9 - 0.1 = 0.8, which leaves
  // the rear a stiffness of 0.1.
  stiffPowerGain = std::min(stiffPowerGain + 0.025f - bikeSpeed / 10000, 0.9f - bikeSpeed / 300);
  m.z = std::min(m.z + 0.05f, 0.5f);
  setMarker(m);
  rear.sidewaysFriction.stiffness = 0.9f - stiffPowerGain;
  paint(meshRearWheel, platform::kRed);
}

void bicycle_code::toggleReverse() {
  controlHub& hub = *outsideControls;
  if (crashed || !hub.reverse || bikeSpeed > 0) return;
  // Clearing the request makes one press toggle once. While the bicycle moves or lies crashed, the
  // request is left untouched.
  hub.reverse = false;
  isReverseOn = !isReverseOn;
}

void bicycle_code::steer() {
  // The curve gives the largest angle for the speed. The default one allows 20 degrees standing
  // and 1 at 100 km/h, so half a left push at rest steers -10.
  tempMaxWheelAngle = wheelbarRestrictCurve.evaluate(bikeSpeed);
  float h = outsideControls->Horizontal;
  platform::WheelCollider& front = *coll_frontWheel;
  if (crashed || h == 0) {
    front.steerAngle = 0;
    return;
  }
  front.steerAngle = tempMaxWheelAngle * h;
  platform::Quat q = front.transform().rotation();
  steeringWheel->setRotation(q * platform::quatFromEuler({0, front.steerAngle, q.z}));
}

void bicycle_code::shiftWeight() {
  const controlHub& hub = *outsideControls;
  if (hub.VerticalMassShift != 0) {
    // A full shift of 1 moves the marker by 0.08. The value is kept because pedal(), pedalFully()
    // and coast() rebuild the marker's z from it.
    tmpMassShift = hub.VerticalMassShift / 12.5f;
    Vec3 m = marker();
    setMarker({m.x, m.y, tmpMassShift});
    applyMarker();
  }
  if (hub.HorizontalMassShift != 0) {
    Vec3 m = marker();
    setMarker({hub.HorizontalMassShift / 40, m.y, m.z});
    applyMarker();
  }
}

void bicycle_code::coast() {
  const controlHub& hub = *outsideControls;
  float v = hub.Vertical;
  bool stunt = linkToStunt->stuntIsOn;
  // With no input the wheels roll free and the marker returns to its normal height. The second
  // case lets go of a front brake held while that wheel is in the air.
  if ((!crashed && v == 0 && !hub.rearBrakeOn && !stunt) || (v < 0 && isFrontWheelInAir)) {
    setMarker({marker().x, normalCoM, tmpMassShift});
    stopWheels();
    applyMarker();
  }
  // Forgets the fore/aft shift once its input is released, except during braking, a full push or a
  // stunt, which place the weight themselves.
  if (hub.VerticalMassShift == 0 && v >= 0 && v <= kFullPedal && !hub.rearBrakeOn && !stunt) {
    Vec3 m = marker();
    setMarker({m.x, m.y, 0});
    tmpMassShift = 0;
  }
  if (hub.HorizontalMassShift == 0 && v <= 0 && !hub.rearBrakeOn) {
    Vec3 m = marker();
    setMarker({0, m.y, m.z});
  }
}

// The flag isn't cleared here, so the restart repeats each step while the hub holds it. Yaw is
// kept, but pitch, roll and both velocities are dropped.
void bicycle_code::restartIfAsked() {
  const controlHub& hub = *outsideControls;
  if (!hub.restartBike) return;
  if (hub.fullRestartBike) {
    body().setPosition(kStartPoint);
    body().setRotation(platform::Quat(1, 0, 0, 0));
  }
  crashed = false;
  body().setPosition(transform().position() + kRestartLift);
  body().setRotation(platform::quatFromEuler({0, transform().eulerAngles().y, 0}));
  body().setVelocity({0, 0, 0});
  body().setAngularVelocity({0, 0, 0});
  setMarker({0, normalCoM, 0});
  stopWheels();
  applyMarker();
}

// Bands include both ends and use angles from 0 to 360. A stunt suspends detection but doesn't
// lift an earlier crash; crashed stays set until restartIfAsked().
void bicycle_code::testCrash() {
  bool stunt = linkToStunt->stuntIsOn;
  float r = roll(), p = pitch();
  bool rolledOver = crashAngle01 <= r && r <= crashAngle02;
  bool pitchedOver = crashAngle03 <= p && p <= crashAngle04;
  if (!stunt && (rolledOver || pitchedOver)) {
    body().drag = 0.1f;
    body().angularDrag = 0.01f;
    crashed = true;
    setMarker({0, CoMWhenCrahsed, 0});
    applyMarker();
  }
  if (crashed) coll_rearWheel->motorTorque = 0;
}

// A collider without a child leaves wheelCCenter, hit and the air flag as they were.
void bicycle_code::ApplyLocalPositionToVisuals(platform::WheelCollider& c) {
  platform::GameObject& owner = c.gameObject();
  if (owner.childCount() == 0) return;
  platform::Transform& visual = owner.child(0).transform();
  const platform::Transform& frame = c.transform();
  wheelCCenter = frame.transformPoint(c.center);
  // A frame without swing arm keeps its rear wheel where the scene put it.
  if (rearPend || owner.name() != "coll_rear_wheel") {
    Vec3 up = frame.up();
    // The ray spans the full travel plus the radius: 0.2 and 0.35 give 0.55. A hit puts the
    // wheel's centre one radius above the contact; a miss hangs it at full extension.
    hit = world().get<platform::Physics>().raycast(wheelCCenter, -up, c.suspensionDistance + c.radius);
    if (hit) {
      visual.setPosition(hit->point + up * c.radius);
      if (owner.name() == "coll_front_wheel") isFrontWheelInAir = false;
    } else {
      visual.setPosition(wheelCCenter - up * c.suspensionDistance);
      if (&c == coll_frontWheel.get()) isFrontWheelInAir = true;
    }
  }
  Vec3 e = visual.localEulerAngles();
  visual.setLocalEulerAngles({e.x, c.steerAngle - e.z, e.z});
  // Turns rpm into degrees for this step: 60 rpm over 0.02 s is 7.2 degrees.
  visual.rotate({c.rpm() / 60 * 360 * time().delta(), 0, 0});
}

void bicycle_code::RearSuspensionRestoration() {
  coll_rearWheel->suspensionSpring.spring = static_cast<float>(normalRearSuspSpring);
}

// The flag limits the drop to one call per braking phase. From 0, a scene spring of 20000 is back
// after 40 calls; a value that isn't a multiple of 500 is passed by less than one step.
void bicycle_code::FrontSuspensionRestoration(int sn) {
  platform::SuspensionSpring& spring = coll_frontWheel->suspensionSpring;
  if (forgeBlocked) {
    spring.spring = static_cast<float>(sn);
    forgeBlocked = false;
  }
  if (spring.spring < static_cast<float>(normalFrontSuspSpring)) spring.spring += kForkRecoveryStep;
}

void bicycle_code::describe(platform::TypeBuilder<bicycle_code>& t) {
  using B = bicycle_code;
  t.field("coll_frontWheel", &B::coll_frontWheel)
      .field("coll_rearWheel", &B::coll_rearWheel)
      .field("meshFrontWheel", &B::meshFrontWheel)
      .field("meshRearWheel", &B::meshRearWheel)
      .field("isFrontWheelInAir", &B::isFrontWheelInAir)
      .field("stiffPowerGain", &B::stiffPowerGain)
      .field("tmpMassShift", &B::tmpMassShift)
      .field("crashed", &B::crashed)
      .field("crashAngle01", &B::crashAngle01)
      .field("crashAngle02", &B::crashAngle02)
      .field("crashAngle03", &B::crashAngle03)
      .field("crashAngle04", &B::crashAngle04)
      .field("CoM", &B::CoM)
      .field("normalCoM", &B::normalCoM)
      .field("CoMWhenCrahsed", &B::CoMWhenCrahsed)
      .field("rearPendulumn", &B::rearPendulumn)
      .field("steeringWheel", &B::steeringWheel)
      .field("suspensionFront_down", &B::suspensionFront_down)
      .field("normalFrontSuspSpring", &B::normalFrontSuspSpring)
      .field("normalRearSuspSpring", &B::normalRearSuspSpring)
      .field("forgeBlocked", &B::forgeBlocked)
      .field("baseDistance", &B::baseDistance)
      .field("wheelbarRestrictCurve", &B::wheelbarRestrictCurve)
      .field("tempMaxWheelAngle", &B::tempMaxWheelAngle)
      .field("wheelCCenter", &B::wheelCCenter)
      .field("frontBrakePower", &B::frontBrakePower)
      .field("LegsPower", &B::LegsPower)
      .field("airRes", &B::airRes)
      .field("ctrlHub", &B::ctrlHub)
      .field("outsideControls", &B::outsideControls)
      .field("frontWheelAPD", &B::frontWheelAPD)
      .field("pedals", &B::pedals)
      .field("linkToStunt", &B::linkToStunt)
      .field("rearPend", &B::rearPend)
      .field("bikeSpeed", &B::bikeSpeed)
      .field("isReverseOn", &B::isReverseOn);
  t.method("RearSuspensionRestoration", &B::RearSuspensionRestoration)
      .method("FrontSuspensionRestoration", &B::FrontSuspensionRestoration);
}
