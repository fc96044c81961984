/*
 * Tests the swimming components one at a time in tiny scenes written as JSON inside the tests. The
 * Swimming fixture first writes the path and animator files those scenes refer to; a test then
 * opens its scene, usually runs one frame so the components are set up, and calls a component or
 * lets time pass. Game time can be frozen through the time scale while frames go on, which several
 * checks use to tell the two clocks apart. Results are read from transforms, animator states,
 * active flags and the trace.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/missions/swimming/JumpHandler.h"
#include "game/missions/swimming/MoveToTarget.h"
#include "game/missions/switches/MissionScene.h"
#include "game/missions/swimming/swiming.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/kit/PathFollower.h"

using mission_test::MissionScene;
using platform::Vec3;

namespace {

// Compares by distance, because positions and directions that went through rotations or many small
// steps are seldom equal to the last bit.
bool near(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) { return glm::length(a - b) <= tolerance; }

class Swimming : public MissionScene {
public:
  // The files must exist before open() reads a scene that names them. The lane is a straight 50
  // units along z, and the swimmer's set starts in Dive, which doesn't loop, unlike swim and
  // swimidel.
  Swimming() {
    dir.write("paths/lane.path.json", R"({"points": [[0, 0, 0], [0, 0, 50]]})");
    dir.write("animators/land.controller.json",
              R"({"layers": [{"name": "Base", "default": "Idle", "states": [{"name": "Idle", "length": 1, "loop": true}]}]})");
    dir.write("animators/swimmer.controller.json", R"({"layers": [{"name": "Base", "default": "Dive", "states": [
      {"name": "Dive", "length": 1}, {"name": "swim", "length": 1, "loop": true},
      {"name": "swimidel", "length": 1, "loop": true}]}]})");
  }
};

// Starts from a frozen game with the follower off. The press must do everything before Onswim()
// returns: no frame runs between the call and the checks of path, animation, panel and time scale.
TEST_F(Swimming, TheSwimButtonStartsTheSwimmerAndEndsAFreezeInTheSamePress) {
  open(R"([{"name": "SwimPanel"}, {"name": "Swimmer", "components": [
    {"type": "Animator", "fields": {"controller": "animators/swimmer.controller.json"}},
    {"type": "PathFollower", "enabled": false, "fields": {"path": "paths/lane.path.json", "speed": 2}},
    {"type": "swiming", "fields": {"swimpanal": "SwimPanel"}}]}])");
  world.frame();
  auto& swimmer = component<swiming>("Swimmer");
  auto& follower = component<platform::PathFollower>("Swimmer");
  auto& animator = component<platform::Animator>("Swimmer");
  world.time().setTimeScale(0);
  seconds(1);
  ASSERT_FALSE(follower.enabled());

  swimmer.Onswim();
  EXPECT_TRUE(follower.enabled());
  EXPECT_EQ(animator.currentState(), "swim");
  EXPECT_FALSE(shown("SwimPanel"));
  EXPECT_EQ(world.time().timeScale(), 1.0f);
  seconds(1);
  // Speed 2 for one second gives 2 units; the tolerance allows for the frame on which the movement
  // starts or ends.
  EXPECT_NEAR(swimmer.transform().position().z, 2, 0.05f) << "it swims along its path";

  swimmer.Ofswim();
  EXPECT_EQ(animator.currentState(), "swimidel");
  EXPECT_EQ(faults(), 0) << ::testing::PrintToString(trace.matching("fault"));
}

TEST_F(Swimming, TheJumpButtonHidesForFifteenSecondsOfGameTimeAfterEachPress) {
  open(R"([{"name": "JumpButton"}, {"name": "Jumps", "components": [
    {"type": "JumpHandler", "fields": {"_jumpbtn": "JumpButton"}}]}])");
  world.frame();
  auto& jumps = component<JumpHandler>("Jumps");
  // The component publishes itself through a static handle, which has to be set once the first
  // frame has run.
  EXPECT_EQ(JumpHandler::_Jhandler.get(), &jumps);

  for (int press = 0; press < 2; ++press) {
    jumps.disablebtn();
    EXPECT_FALSE(shown("JumpButton"));
    seconds(5);
    world.time().setTimeScale(0);
    seconds(30);  // frozen: the cool-down stands still
    world.time().setTimeScale(1);
    seconds(9.9f);
    EXPECT_FALSE(shown("JumpButton")) << "press " << press;
    seconds(0.2f);
    EXPECT_TRUE(shown("JumpButton")) << "press " << press;
  }
  // Six lines over two presses, counting the two that read working0.
  EXPECT_EQ(trace.matching("log working").size(), 6u);
  EXPECT_EQ(trace.matching("log working0").size(), 2u);
}

// Covers no movement at speed 0, a gap of 0.05 that is smaller than a second's travel, and a long
// approach. Far has about 16 units left after the first second, which takes 4 s at speed 4, so the
// 5 s that follow reach the target with time to spare.
TEST_F(Swimming, MoveToTargetStepsAtItsSpeedAndStopsOnTheTarget) {
  open(R"([{"name": "Target", "position": [0, 0, 10]},
    {"name": "Still", "components": [{"type": "MoveToTarget", "fields": {"target": "Target", "speed": 0}}]},
    {"name": "Near", "position": [0, 0, 9.95], "components": [{"type": "MoveToTarget", "fields": {"target": "Target", "speed": 5}}]},
    {"name": "Far", "position": [0, 0, -10], "components": [{"type": "MoveToTarget", "fields": {"target": "Target", "speed": 4}}]}])");
  world.frame();
  // Read after the first frame, so a step already taken there doesn't count towards the 4 units
  // expected in the next second.
  Vec3 far = object("Far").transform().position();
  seconds(1);
  EXPECT_EQ(object("Still").transform().position(), Vec3(0, 0, 0));
  EXPECT_EQ(object("Near").transform().position(), Vec3(0, 0, 10)) << "exactly on the target";
  EXPECT_TRUE(near(object("Far").transform().position(), far + Vec3(0, 0, 4), 1e-3f));
  seconds(5);
  EXPECT_EQ(object("Far").transform().position(), Vec3(0, 0, 10)) << "it never passes the target";
  EXPECT_EQ(object("Still").transform().position(), Vec3(0, 0, 0));
}

// A negative speed must not move the object away from its target; it is reported as a fault
// instead.
TEST_F(Swimming, MoveToTargetWithANegativeSpeedStaysAndNamesTheField) {
  open(R"([{"name": "Target", "position": [0, 0, 10]},
    {"name": "Backwards", "components": [{"type": "MoveToTarget", "fields": {"target": "Target", "speed": -3}}]}])");
  seconds(1);
  EXPECT_EQ(object("Backwards").transform().position(), Vec3(0, 0, 0));
  // Guards the [0] below, which needs at least one matching line.
  ASSERT_GT(faults(), 0);
  EXPECT_NE(trace.matching("fault")[0].find("MoveToTarget speed"), std::string::npos) << trace.matching("fault")[0];
}

// The gap from the origin to (3, 4, 0) is 5 long. A step of 10 is cut to land on the target, and a
// step of 1 covers a fifth of it, giving (0.6, 0.8, 0). With equal points there is no direction to
// divide out, so the result must still be the point itself.
TEST(MoveToTargetStep, NeverOvershootsAndHandlesAZeroGap) {
  EXPECT_EQ(MoveToTarget::towards({0, 0, 0}, {3, 4, 0}, 10), Vec3(3, 4, 0));
  EXPECT_TRUE(near(MoveToTarget::towards({0, 0, 0}, {3, 4, 0}, 1), {0.6f, 0.8f, 0}));
  EXPECT_EQ(MoveToTarget::towards({1, 1, 1}, {1, 1, 1}, 0), Vec3(1, 1, 1));
  EXPECT_EQ(MoveToTarget::towards({1, 1, 1}, {2, 1, 1}, 0), Vec3(1, 1, 1));
}

// The rig adds (0, 3, -5) to the player's (1, 0, 2) and lands on (1, 3, -3). Had the offset turned
// with the player's 90 degrees, the rig would be at (-4, 3, 2). The rotation is copied all the
// same, so the rig looks along the player's forward.
TEST_F(Swimming, TheCameraRigKeepsAWorldOffsetAndTakesThePlayersRotation) {
  open(R"([{"name": "Player", "position": [1, 0, 2], "rotation": [0, 90, 0]},
    {"name": "Rig", "components": [{"type": "Followplayercamera", "fields": {"player": "Player", "x": 0, "y": 3, "z": -5}}]}])");
  world.frame();
  auto& rig = object("Rig").transform();
  EXPECT_TRUE(near(rig.position(), {1, 3, -3})) << "the offset does not turn with the player";
  EXPECT_TRUE(near(rig.forward(), platform::kRight));
  object("Player").transform().setPosition({-4, 1, 0});
  object("Player").transform().setEulerAngles({0, 180, 0});
  // One frame is enough for the rig to catch up with both the move and the turn.
  world.frame();
  EXPECT_TRUE(near(rig.position(), {-4, 4, -5}));
  EXPECT_TRUE(near(rig.forward(), -platform::kForward));
}

// Adds a parameter to the existing fixture: the component type name, which is pasted into the
// scene JSON.
class SwappingAnimations : public Swimming, public ::testing::WithParamInterface<const char*> {};

// The part starts inactive, so the character keeps its land set until setActive(true) swaps it.
// The checks follow without a frame between, so the swap has to happen during the activation
// itself.
TEST_P(SwappingAnimations, EnablingTheLevelPartGivesTheCharacterItsController) {
  open(std::string(R"([{"name": "Character", "components": [
    {"type": "Animator", "fields": {"controller": "animators/land.controller.json"}}]},
    {"name": "SwimPart", "active": false, "components": [{"type": ")") +
       GetParam() + R"(", "fields": {"controller": "animators/swimmer.controller.json", "character": "Character"}}]}])");
  auto& animator = component<platform::Animator>("Character");
  object("SwimPart").setActive(true);
  // Keeps the next line from reading the path of an empty controller handle.
  ASSERT_TRUE(animator.controller());
  EXPECT_EQ(animator.controller()->path, "animators/swimmer.controller.json");
  EXPECT_EQ(animator.currentState(), "Dive") << "the new set starts in its default state";
  EXPECT_TRUE(trace.has("log animator Working"));
  object("SwimPart").setActive(false);
  EXPECT_EQ(animator.controller()->path, "animators/swimmer.controller.json") << "nothing switches it back";
}

// Two component type names share one behaviour, and scenes may use either.
INSTANTIATE_TEST_SUITE_P(BothNames, SwappingAnimations, ::testing::Values("AnimatePlayer", "AnimatePlayerSwimLevel"));

}  // namespace
