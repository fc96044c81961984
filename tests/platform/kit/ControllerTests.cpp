/*
 * Runs the walking controller and the follow camera in a simulated world and checks where they end
 * up. Axis values and taps of the virtual Space key go into Input, the physics steps as time
 * passes, and the tests read the body's position and velocity. The camera tests move the target
 * instead and compare the rig's place after a frame. Expected walking distances and jump heights
 * are worked out from the controller's own moveSpeed and jumpSpeed, so they follow when those are
 * tuned.
 */
#include <gmock/gmock.h>

#include "KitWorld.h"
#include "platform/core/Layers.h"
#include "platform/kit/OnFootController.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace kittest;

namespace {

// Ground box of `groundSize` whose top lies at y = 0 and a 2 m capsule figure standing on it with
// its feet at `at`, facing +z, its origin at the capsule's centre.
class OnFoot : public KitWorld {
public:
  // The box sits half its height below 0, so its top is at 0; the capsule's centre is 1 m above
  // `at`, so its feet just touch. The half second lets the figure settle, since a jump is taken
  // only when it is grounded.
  explicit OnFoot(Vec3 groundSize = {100, 1, 100}, Vec3 at = {0, 0, 0}) {
    GameObject& ground = world.createObject("Ground");
    ground.setLayer(layerByName("Ground"));
    ground.transform().setPosition({0, -groundSize.y / 2, 0});
    ground.addComponent<BoxCollider>().size = groundSize;
    figure.transform().setPosition(at + kUp);
    auto& capsule = figure.addComponent<CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 2;
    capsule.friction = 0;
    body.freezeRotation = true;
    seconds(0.5f);
  }

  GameObject& figure = world.createObject("Player");
  Rigidbody& body = figure.addComponent<Rigidbody>();
  OnFootController& controller = figure.addComponent<OnFootController>();
};

TEST_F(OnFoot, TheAxesWalkItAtItsSpeedAsSeenFromTheCamera) {
  GameObject& camera = world.createObject("Camera");
  // The yaw of 90° points the camera along +x. The 20° pitch must neither slow the walk nor give
  // it a vertical part.
  camera.transform().setEulerAngles({20, 90, 0});
  controller.camera = &camera.transform();
  Vec3 start = figure.transform().position();
  input.setAxis("Vertical", 1);
  seconds(1);
  Vec3 moved = figure.transform().position() - start;
  EXPECT_NEAR(moved.x, controller.moveSpeed, 0.1f) << "forward is the camera's heading";
  EXPECT_NEAR(moved.z, 0, 0.01f);
  EXPECT_NEAR(moved.y, 0, 0.01f);
  EXPECT_TRUE(near(figure.transform().forward(), kRight, 0.01f)) << "it turned to where it walks";

  input.setAxis("Vertical", 0);
  input.setAxis("Horizontal", -0.5f);
  seconds(1);
  EXPECT_NEAR(figure.transform().position().z - start.z, controller.moveSpeed / 2, 0.1f) << "right of +x is -z";
  EXPECT_EQ(world.faultCount(), 0);
}

TEST_F(OnFoot, ItJumpsFromTheGroundOnly) {
  EXPECT_TRUE(controller.grounded());
  tapVirtual("Space");
  seconds(0.2f);
  EXPECT_FALSE(controller.grounded());
  float rising = body.velocity().y;
  tapVirtual("Space");
  EXPECT_LT(body.velocity().y, rising) << "no second jump in the air";

  // The top of a jump is v² / 2g above its start. The 1 taken off each height is that of the
  // capsule's centre when standing.
  float peak = 0;
  for (int i = 0; i < 100; ++i, world.frame()) peak = std::max(peak, figure.transform().position().y - 1);
  float expected = controller.jumpSpeed * controller.jumpSpeed / (2 * 9.81f);
  EXPECT_NEAR(peak, expected, 0.1f);
  EXPECT_TRUE(controller.grounded()) << "it landed";
}

// The figure at a race's speed on a track 10 m wide and 280 m long, 2 m right of its middle, on
// ground as thick as the parameter.
class RunningOnTrack : public OnFoot, public ::testing::WithParamInterface<float> {
public:
  // The track runs from z = -140 to 140. Starting at -120 with 6.5 m/s leaves 260 m, or 40 s, of
  // running, which must outlast the twelve jumps.
  RunningOnTrack() : OnFoot({10, GetParam(), 280}, {2, 0, -120}) { controller.moveSpeed = 6.5f; }
};

TEST_P(RunningOnTrack, EveryJumpPressedWhileRunningIsTaken) {
  input.setAxis("Vertical", 1);
  seconds(0.5f);
  for (int jump = 0; jump < 12; ++jump) {
    float z = figure.transform().position().z;
    tapVirtual("Space");
    // Exact equality holds only if the jump sets the upward speed outright, without adding to what
    // ground contact left, and if it is read before gravity acts on it.
    EXPECT_EQ(body.velocity().y, controller.jumpSpeed) << "jump " << jump << " pressed at z = " << z;
    seconds(0.2f);
    float rising = body.velocity().y;
    tapVirtual("Space");
    EXPECT_LT(body.velocity().y, rising) << "no second jump in the air";
    secondsUntil([&] { return controller.grounded() && body.velocity().y <= 0; }, 2);
    seconds(0.06f * static_cast<float>(jump % 5));  // the next press at another point of the stride
  }
  EXPECT_NEAR(figure.transform().position().x, 2, 0.01f);
  EXPECT_EQ(world.faultCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(ThinAndThickGround, RunningOnTrack, ::testing::Values(0.2f, 2.0f));

class FollowCamera : public KitWorld {
public:
  FollowCamera() {
    rig.target = &player.transform();
    player.transform().setPosition({1, 0, 2});
  }
  GameObject& player = world.createObject("Player");
  ThirdPersonCamera& rig = world.createObject("Camera").addComponent<ThirdPersonCamera>();
};

TEST_F(FollowCamera, TheRigStandsTheFollowDistanceBehindItsTargetLookingAtIt) {
  rig.setFollowDistance(7);
  world.frame();
  // 7 behind z = 2 is -5, and the rig stands 2 above the target's origin, looking at a point 1.5
  // above it. After the turn to +x below, behind means x = 1 - 7 = -6.
  EXPECT_TRUE(near(rig.transform().position(), {1, 2, -5}));
  Vec3 look = glm::normalize(Vec3(1, 1.5f, 2) - rig.transform().position());
  EXPECT_TRUE(near(rig.transform().forward(), look));

  player.transform().setEulerAngles({0, 90, 0});
  world.frame();
  EXPECT_TRUE(near(rig.transform().position(), {-6, 2, 2})) << "it keeps behind the target's heading";

  rig.setFollowDistance(-3);
  EXPECT_EQ(rig.followDistance(), 0);
}

TEST_F(FollowCamera, WithDampingItEasesAfterItsTarget) {
  rig.damping = 5;
  // Switching the rig off and on puts it at its resting place at once, without easing. The final
  // check depends on that, as it expects exactly 10 more than `settled`.
  rig.gameObject().setActive(false);
  rig.gameObject().setActive(true);
  Vec3 settled = rig.transform().position();
  player.transform().translate({0, 0, 10});
  world.frame();
  float step = rig.transform().position().z - settled.z;
  EXPECT_GT(step, 0);
  EXPECT_LT(step, 10);
  seconds(3);
  EXPECT_NEAR(rig.transform().position().z, settled.z + 10, 0.01f);
}

TEST_F(KitWorld, WithoutATargetTheRigFollowsWhicheverPlayerIsActive) {
  ThirdPersonCamera& rig = world.createObject("Camera").addComponent<ThirdPersonCamera>();
  rig.transform().setPosition({3, 3, 3});
  world.frame();
  EXPECT_TRUE(near(rig.transform().position(), {3, 3, 3})) << "with no player it stands still";

  GameObject& runner = world.createObject("Runner");
  runner.setTag("Player");
  runner.transform().setPosition({0, 0, 10});
  GameObject& swimmer = world.createObject("Swimmer");
  swimmer.setTag("Player");
  swimmer.transform().setPosition({20, 0, 0});
  swimmer.setActive(false);
  world.frame();
  // The default distance of 5 gives z = 10 - 5. No target is set in this test: the rig finds an
  // active object tagged Player, so the swap below takes it to the swimmer within one frame.
  EXPECT_TRUE(near(rig.transform().position(), {0, 2, 5}));

  runner.setActive(false);
  swimmer.setActive(true);
  world.frame();
  EXPECT_TRUE(near(rig.transform().position(), {20, 2, -5}));
}

}  // namespace
