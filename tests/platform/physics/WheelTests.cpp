/*
 * Runs wheels on a flat ground and compares the motion with closed formulas for springs, rolling
 * and sliding. One fixture bobs a body on a single wheel; the other builds a four-wheeled cart and
 * lets it settle for a second before the test body starts. Torques and steer angles are fields
 * that stay set until changed, so a test sets them and then runs time.
 */
#include <numbers>

#include "PhysicsWorld.h"
#include "platform/physics/WheelCollider.h"

using namespace platform;
using namespace physicstest;

namespace {

using Wheels = PhysicsWorld;

constexpr float kPi = std::numbers::pi_v<float>;

// The wheel sits on a child object without a Rigidbody, so it moves with the body and its position
// is given relative to it.
WheelCollider& wheel(GameObject& body, const std::string& name, Vec3 at) {
  GameObject& o = body.world().createObject(name, &body);
  o.transform().setLocalPosition(at);
  return o.addComponent<WheelCollider>();
}

// A 100 kg body on one wheel at its centre, kept upright: the suspension alone carries it, so it
// bobs with the period of a mass on a spring-damper, 2π / sqrt(k/m − (c/2m)²), here about 1.5 s.
class SpringPeriod : public PhysicsWorld, public ::testing::WithParamInterface<float> {};

TEST_P(SpringPeriod, IsTheClosedFormsWithinOnePercent) {
  // k is picked to give an undamped period of 1.5 s, about 1755 for 100 kg. c follows from the
  // damping ratio: 0.05 gives about 42.
  const float m = 100, k = m * 4 * kPi * kPi / (1.5f * 1.5f), zeta = GetParam(), c = 2 * zeta * std::sqrt(k * m);
  ground();
  GameObject& o = world.createObject("Pogo");
  auto& body = o.addComponent<Rigidbody>();
  body.mass = m;
  body.freezeRotation = true;
  body.angularDrag = 0;
  WheelCollider& w = wheel(o, "Wheel", {0, 0, 0});
  w.radius = 0.3f;
  w.suspensionDistance = 1;
  w.suspensionSpring = {k, c, 0};
  // At rest the spring carries the weight: compressed m·g / k below full extension.
  float rest = w.suspensionDistance - m * kG / k + w.radius;
  // With m·g / k = 0.56 the rest height is about 0.74. Starting 5 cm above it sets off the swing
  // while the wheel still reaches the ground.
  o.transform().setPosition({0, rest + 0.05f, 0});

  std::vector<float> upCrossings;
  float before = o.transform().position().y - rest;
  // 300 steps are 6 s, about four periods, which leaves room for the three crossings needed.
  for (int i = 1; i <= 300; ++i) {
    world.frame();
    float now = o.transform().position().y - rest;
    // Finds the crossing inside the step by a straight line between the two heights. From -0.01 to
    // 0.03 at step 10 it lies 0.75 of a step back, at 9.25 steps or 0.185 s.
    if (before < 0 && now >= 0) upCrossings.push_back((static_cast<float>(i) - now / (now - before)) * kStep);
    before = now;
  }
  ASSERT_GE(upCrossings.size(), 3u);
  float period = (upCrossings[2] - upCrossings[0]) / 2;
  float closed = 2 * kPi / std::sqrt(k / m - (c / (2 * m)) * (c / (2 * m)));
  EXPECT_NEAR(period, closed, 0.01f * closed);
  EXPECT_TRUE(w.isGrounded());
  EXPECT_NEAR(w.groundHit()->force, m * kG, 0.05f * m * kG);
  EXPECT_EQ(w.groundHit()->collider, world.find("Ground")->getComponent<BoxCollider>());
}

INSTANTIATE_TEST_SUITE_P(DampingRatios, SpringPeriod, ::testing::Values(0.0f, 0.05f));

// A 1000 kg cart on four wheels.
class Cart : public PhysicsWorld {
public:
  // Wheels are stored front left, front right, rear left, rear right; the steering test relies on
  // the front pair being 0 and 1.
  Cart() {
    ground();
    body = &dynamicBox("Cart", {0, 0.6f, 0}, {1.6f, 0.4f, 3.6f}, 1000);
    for (auto [name, at] : {std::pair{"FrontLeft", Vec3{-0.9f, 0, 1.4f}}, {"FrontRight", {0.9f, 0, 1.4f}},
                            {"RearLeft", {-0.9f, 0, -1.4f}}, {"RearRight", {0.9f, 0, -1.4f}}}) {
      WheelCollider& w = wheel(body->gameObject(), name, at);
      w.radius = 0.35f;
      w.forceAppPointDistance = 0.1f;
      wheels.push_back(&w);
    }
    seconds(1);  // settle on the springs
  }

  void torques(float motor, float brake) {
    for (WheelCollider* w : wheels) {
      w->motorTorque = motor;
      w->brakeTorque = brake;
    }
  }

  Rigidbody* body;
  std::vector<WheelCollider*> wheels;
};

TEST_F(Cart, MotorTorqueDrivesItForwardAndBrakingStopsAndHoldsIt) {
  ASSERT_TRUE(wheels[0]->isGrounded());
  EXPECT_NEAR(glm::length(body->velocity()), 0, 1e-3f);

  // Rolling without slip, four wheels pass 4 · T / r.
  const float motor = 100, t = 2;
  torques(motor, 0);
  seconds(t);
  // 4 · 100 / 0.35 is a force of 1143, which on 1000 kg for 2 s gives about 2.29 m/s.
  float expected = 4 * motor / wheels[0]->radius / 1000 * t;
  EXPECT_NEAR(body->velocity().z, expected, 0.02f * expected);
  EXPECT_LT(std::abs(body->transform().position().x), 0.01f);
  EXPECT_NEAR(wheels[0]->rpm(), body->velocity().z / wheels[0]->radius * 60 / (2 * kPi), 1);
  EXPECT_NEAR(wheels[0]->groundHit()->forwardSlip, 0, 1e-3f);

  torques(0, 1500);
  seconds(1.5f);
  EXPECT_LT(glm::length(body->velocity()), 1e-2f);
  Vec3 stopped = body->transform().position();
  seconds(1);
  EXPECT_LT(glm::length(body->transform().position() - stopped), 1e-2f);
}

TEST_F(Cart, SteeredFrontWheelsTurnItTowardTheSteerAngle) {
  wheels[0]->steerAngle = wheels[1]->steerAngle = 15;
  torques(100, 0);
  seconds(3);
  EXPECT_GT(body->transform().position().x, 0.5f);
  // A turn the other way would read as negative or as more than 180, so the two bounds together
  // admit only a turn toward +x.
  float yaw = body->transform().eulerAngles().y;
  EXPECT_GT(yaw, 5);
  EXPECT_LT(yaw, 180);
}

TEST_F(Cart, LockedWheelsSkidAtTheSlidingGrip) {
  body->setVelocity({0, 0, 10});
  torques(0, 1e5f);
  const float slide = WheelFriction{}.slideGrip;
  seconds(0.5f);
  // Sliding grip times the weight slows it at slideGrip · g.
  EXPECT_NEAR(body->velocity().z, 10 - slide * kG * 0.5f, 0.05f * slide * kG * 0.5f);
  // Forward slip is negative when the wheel turns slower than the ground passes under it, as a
  // locked wheel does.
  EXPECT_LT(wheels[0]->groundHit()->forwardSlip, -1);
  EXPECT_NEAR(wheels[0]->rpm(), 0, 1e-3f);
}

}  // namespace
