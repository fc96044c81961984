/*
 * Compares rigid bodies in the simulation with closed-form mechanics: free fall, drag, tipping,
 * inertia and sliding friction. Further tests pin down how a body and its transform share a pose,
 * what a kinematic body ignores, and what happens to calls on a disabled body. Bodies come from
 * the fixture's helpers, frames advance the simulation, and results are held to tolerances. Some
 * setters act at once while plain fields wait for a step, so several tests run a frame before they
 * measure.
 */
#include <cmath>

#include "PhysicsWorld.h"

using namespace platform;
using namespace physicstest;

namespace {

using Bodies = PhysicsWorld;

TEST_F(Bodies, FallFreelyAsTheClosedFormSays) {
  Rigidbody& body = ball("Ball", {0, 100, 0});
  seconds(3);
  float t = 3;
  // Adding up steps lands slightly off the closed form in position, hence 1 % here; the velocity
  // is a plain sum of equal gains and is held to 0.1 %.
  EXPECT_NEAR(100 - body.transform().position().y, 0.5f * kG * t * t, 0.01f * 0.5f * kG * t * t);
  EXPECT_NEAR(body.velocity().y, -kG * t, 1e-3f * kG * t);
}

struct DragCase {
  float drag, angularDrag;
};

class Drag : public PhysicsWorld, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drag, DividesVelocityByOnePlusDragTimesStepEachStep) {
  Rigidbody& body = ball("Ball", {0, 10, 0});
  // With gravity off, drag alone changes the speed.
  body.useGravity = false;
  body.drag = GetParam().drag;
  body.angularDrag = GetParam().angularDrag;
  world.frame();  // the fields take effect at the step
  // Set after the frame above, so exactly 50 steps of drag act on these values.
  body.setVelocity({10, 0, 0});
  body.setAngularVelocity({0, 5, 0});
  const int steps = 50;
  world.runFrames(steps);
  // Each step divides by 1 + drag * step, so 50 steps divide by its 50th power. Zero drag divides
  // by 1 and leaves the speed alone, and a large drag cannot turn the motion round.
  auto expected = [&](float v0, float drag) { return v0 / std::pow(1 + drag * kStep, static_cast<float>(steps)); };
  // The tolerance is a share of the starting speed, since with a drag of 40 the expected value is
  // close to zero.
  EXPECT_NEAR(body.velocity().x, expected(10, GetParam().drag), 1e-4f * 10);
  EXPECT_NEAR(body.angularVelocity().y, expected(5, GetParam().angularDrag), 1e-4f * 5);
}

INSTANTIATE_TEST_SUITE_P(Cases, Drag, ::testing::Values(DragCase{0, 0}, DragCase{0.5f, 0.05f}, DragCase{3, 0},
                                                        DragCase{0, 4}, DragCase{40, 10}));

TEST_F(Bodies, KinematicHoldsAgainstGravityAndForcesFollowsItsTransformAndFallsWhenReleased) {
  Rigidbody& body = dynamicBox("Box", {0, 5, 0});
  body.isKinematic = true;
  for (int i = 0; i < 50; ++i) {
    // Pushed on each frame by force, impulse and torque, none of which may move a kinematic body.
    body.addForce({300, 1000, 0});
    body.addForce({0, 0, 20}, ForceMode::Impulse);
    body.addTorque({0, 50, 0});
    world.frame();
  }
  EXPECT_EQ(body.transform().position(), Vec3(0, 5, 0));
  EXPECT_EQ(body.velocity(), Vec3(0, 0, 0));

  body.transform().setPosition({0, 6, 0});
  world.frame();
  EXPECT_EQ(body.transform().position(), Vec3(0, 6, 0));

  body.isKinematic = false;
  seconds(0.5f);
  // Half a second of gravity and nothing else: the pushes made while kinematic must not have been
  // stored up, or x and z below would drift.
  EXPECT_NEAR(body.velocity().y, -kG * 0.5f, 0.01f * kG * 0.5f);
  EXPECT_NEAR(body.transform().position().x, 0, 1e-5f);
  EXPECT_NEAR(body.transform().position().z, 0, 1e-5f);
}

TEST_F(Bodies, APoseSetByCodeMovesTheBodyThereAndKeepsItsVelocity) {
  Rigidbody& body = ball("Ball", {0, 50, 0});
  body.useGravity = false;
  body.setVelocity({1, 0, 0});
  world.frame();
  body.transform().setPosition({10, 20, 30});
  world.frame();
  // The new pose is taken over first and then the step moves the ball on at 1 m/s, which adds one
  // step's travel in x.
  EXPECT_NEAR(body.transform().position().x, 10 + kStep, 1e-4f);
  EXPECT_NEAR(body.transform().position().y, 20, 1e-4f);

  // Unlike a write to the transform, this reaches the body at once, so the centre of mass is right
  // without a frame.
  body.setPosition({-5, 5, 5});
  EXPECT_EQ(body.transform().position(), Vec3(-5, 5, 5));
  EXPECT_EQ(body.worldCenterOfMass(), Vec3(-5, 5, 5));
  EXPECT_EQ(body.velocity(), Vec3(1, 0, 0));
}

// A unit box balanced on one edge, turned 45 degrees about z: its centre of mass decides which
// way it falls.
struct TipCase {
  float comX;       // along the box's own x axis
  float endAngleZ;  // degrees once it lies on a face
};

class Tipping : public PhysicsWorld, public ::testing::WithParamInterface<TipCase> {};

TEST_P(Tipping, TheCentreOfMassDecidesTheFallNotWhereTheBoxIsDrawn) {
  ground(1);
  // Half the diagonal of a unit box is sqrt(0.5), about 0.707, so the lower edge starts 1 mm above
  // the ground.
  Rigidbody& box = dynamicBox("Box", {0, std::sqrt(0.5f) + 0.001f, 0});
  box.transform().setEulerAngles({0, 0, 45});
  // High friction keeps the edge from sliding away, so the box tips about it.
  box.gameObject().getComponent<BoxCollider>()->friction = 1;
  world.frame();
  Vec3 drawn = box.transform().position();
  Quat turned = box.transform().rotation();

  box.setCenterOfMass({GetParam().comX, 0, 0});
  // Moving the centre of mass must leave the drawn pose exactly as it was.
  EXPECT_EQ(box.transform().position(), drawn);
  EXPECT_EQ(box.transform().rotation(), turned);
  EXPECT_EQ(box.centerOfMass(), Vec3(GetParam().comX, 0, 0));
  world.frame();  // it settles the last millimetre onto its edge; a jump would be 0.2 m
  EXPECT_LT(glm::length(box.transform().position() - drawn), 5e-3f);

  seconds(3);
  float angle = box.transform().eulerAngles().z;
  // Folds angles just below 360 back to small ones: 359.5 counts as 0.5.
  EXPECT_NEAR(std::min(angle, 360 - angle), GetParam().endAngleZ, 1);
  EXPECT_NEAR(box.transform().position().y, 0.5f, 0.01f);
}

// At 45 degrees the box's own +x points right and up, so a centre at 0.2 lies right of the edge
// and the box falls back to 0; at -0.2 it lies left and the box goes on to 90.
INSTANTIATE_TEST_SUITE_P(Cases, Tipping, ::testing::Values(TipCase{0.2f, 0}, TipCase{-0.2f, 90}));

TEST_F(Bodies, ACentreOfMassMovedEveryStepLeavesARestingBoxWhereItIs) {
  ground();
  Rigidbody& box = dynamicBox("Box", {0, 0.5f, 0});
  seconds(1);
  Vec3 rest = box.transform().position();
  for (int i = 0; i < 500; ++i) {
    float a = 0.3f * static_cast<float>(i);
    // The centre circles at 0.3 m, inside the box's half width of 0.5, so it stays above the base
    // and gives the box no cause to tip. Small shifts in pose at each move would add up over 500
    // steps.
    box.setCenterOfMass({0.3f * std::cos(a), -0.2f, 0.3f * std::sin(a)});
    world.frame();
  }
  EXPECT_LT(glm::length(box.transform().position() - rest), 1e-3f);
  EXPECT_LT(glm::length(box.velocity()), 1e-2f);
  EXPECT_GT(glm::dot(box.transform().up(), kUp), 0.9999f);
}

TEST_F(Bodies, TheInertiaTensorFollowsTheShapeAndMassUntilSet) {
  Rigidbody& box = dynamicBox("Box", {0, 10, 0}, {1, 2, 3}, 6);
  box.useGravity = false;
  world.frame();
  // A solid box: m / 12 · (b² + c²) about each axis.
  EXPECT_NEAR(box.inertiaTensor().x, 6.0f / 12 * (4 + 9), 1e-3f);
  // For sides 1, 2, 3 and mass 6 the three values are 6.5, 5 and 2.5.
  EXPECT_NEAR(box.inertiaTensor().y, 6.0f / 12 * (1 + 9), 1e-3f);
  EXPECT_NEAR(box.inertiaTensor().z, 6.0f / 12 * (1 + 4), 1e-3f);

  box.setInertiaTensor({1, 1, 1});
  box.addTorque({0, 2, 0}, ForceMode::Impulse);
  // An impulse of 2 over the new inertia of 1 gives 2 rad/s at once; the shape's own 5 would give
  // 0.4.
  EXPECT_NEAR(box.angularVelocity().y, 2, 1e-4f);
  box.addTorque({0, 0, 3}, ForceMode::Acceleration);
  world.frame();
  // An angular acceleration of 3 ignores inertia and builds up over one step.
  EXPECT_NEAR(box.angularVelocity().z, 3 * kStep, 1e-3f);
}

// A flat block pushed down a rough incline slows at g·(µ·cos θ − sin θ) and stops after v0² / 2a.
// (A tall block rocks on its leading edge as friction tips it forward, which Bullet's box contacts
// answer with small bumps; that is not what this measures.)
TEST_F(Bodies, ABlockSlidesToRestOnARoughInclineWhereTheClosedFormSays) {
  const float theta = glm::radians(20.0f), mu = 0.6f, v0 = 9;
  Quat tilt = quatFromEuler({20, 0, 0});
  Vec3 normal = tilt * kUp, downhill = tilt * kForward;
  GameObject& slope = staticBox("Slope", {0, 0, 0}, {20, 1, 60});
  slope.transform().setRotation(tilt);
  // Slope and block both get 0.6 and the formula uses 0.6, so the pair's friction has to come out
  // as that value. Their product, 0.36, lies just below tan 20° (0.364), and the block would never
  // stop.
  slope.getComponent<BoxCollider>()->friction = mu;
  // Half the slope's thickness, 0.5, plus half the block's, 0.1, puts the block right on the
  // surface.
  Rigidbody& block = dynamicBox("Block", normal * 0.6f, {1, 0.2f, 1});
  block.transform().setRotation(tilt);
  block.gameObject().getComponent<BoxCollider>()->friction = mu;
  world.frame();
  Vec3 start = block.transform().position();
  block.setVelocity(downhill * v0);

  float a = kG * (mu * std::cos(theta) - std::sin(theta));
  // v0 / a is the time it takes to stop; the extra half second leaves it at rest before the slide
  // is measured.
  seconds(v0 / a + 0.5f);
  float slid = glm::dot(block.transform().position() - start, downhill);
  EXPECT_NEAR(slid, v0 * v0 / (2 * a), 0.01f * v0 * v0 / (2 * a));
  EXPECT_LT(glm::length(block.velocity()), 1e-2f);
  Vec3 rest = block.transform().position();
  // Friction must go on holding the block, without a slow creep downhill.
  seconds(1);
  EXPECT_LT(glm::length(block.transform().position() - rest), 1e-3f);
}

TEST_F(Bodies, RunTimeCallsOnABodyOutsideTheSimulationRaiseAFault) {
  Rigidbody& body = ball("Ball", {0, 0, 0});
  body.setEnabled(false);
  // Reading is refused just like writing, rather than answered with a stale or zero velocity.
  EXPECT_THROW(body.setVelocity({1, 0, 0}), Fault);
  EXPECT_THROW((void)body.velocity(), Fault);
}

}  // namespace
