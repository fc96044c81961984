/*
 * Tests two trigger handlers: the bicycle route, where passing a gate hides it and shows the next,
 * and the move-back volume, which shows a sign for a second. Both fixtures build their objects
 * inside a running scene and advance it frame by frame. Most cases hand a tagged collider straight
 * to onTriggerEntered, while the riding tests move a body into the gates and let the physics
 * report the contact. Delays are compared in frames at 60 a second, so results are exact rather
 * than within a tolerance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/missions/checkpoints/CHECKPOINT.h"
#include "game/missions/checkpoints/GetChecksPoints.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/GameRun.h"

using testing_support::GameRun;

namespace {

constexpr int kFps = 60;
const std::string kComplete = "call levelFail_CompleteStatusEvent true";

// Adding 0.5 rounds to the nearest frame, so a product such as 0.2 * 60 cannot lose a frame to
// truncation.
int frames(double seconds) { return static_cast<int>(seconds * kFps + 0.5); }

// The first gate's tag carries no number: position 0 gives "CheckPoint", position 1 gives
// "CheckPoint1".
std::string gateTag(int position) { return position == 0 ? "CheckPoint" : "CheckPoint" + std::to_string(position); }

// A route of `gates` gates 10 m apart along z, the gate at `first` the only one shown, and a rider
// (a kinematic body) that carries the route logic, in a scene whose gameplay controller takes the
// report.
struct Route {
  explicit Route(int first = 0, int gates = 10) {
    // Lets the scene start before the route is added to it.
    run.until(0.1);
    platform::World& w = run.world();
    root = &w.createObject("Route");
    cycleControl = &w.createObject("CycleControl", root);
    greenPanel = &w.createObject("GreenPanel", root);
    // Hidden here so that a later showing can only come from the last gate. This also puts a
    // "GreenPanel false" line in the trace, which the riding test has to look past.
    greenPanel->setActive(false);
    platform::GameObject& riderObject = w.createObject("Rider", root);
    // Starts 20 m short of the first gate, whose box is only 1 m deep, so the rider touches
    // nothing until it is moved.
    riderObject.transform().setPosition({0, 0, -20});
    riderObject.addComponent<platform::Rigidbody>().isKinematic = true;
    riderObject.addComponent<platform::SphereCollider>();
    rider = &riderObject.addComponent<GetChecksPoints>();
    rider->cycleControl = cycleControl;
    rider->greenPanel = greenPanel;
    for (int i = 0; i < gates; ++i) {
      platform::GameObject& gate = w.createObject("Gate" + std::to_string(i), root);
      gate.setTag(gateTag(i));
      gate.transform().setPosition({0, 0, 10.0f * static_cast<float>(i)});
      gate.addComponent<platform::BoxCollider>().size = {4, 4, 1};
      gate.getComponent<platform::BoxCollider>()->setTrigger(true);
      gate.setActive(i == first);
      rider->allPoints.push_back(&gate);
    }
  }

  // at() throws on a position outside the list instead of reading past its end.
  platform::GameObject& gate(int position) const { return *rider->allPoints.at(static_cast<std::size_t>(position)); }
  std::vector<bool> shown() const {
    std::vector<bool> out;
    for (auto& g : rider->allPoints) out.push_back(g->activeSelf());
    return out;
  }
  // The gate step for a collider tagged `tag`.
  void meet(const std::string& tag) {
    // A new object carries the tag and the handler is called directly, so the step happens at
    // once, with no physics and no frame in between.
    platform::GameObject& other = run.world().createObject("Other", root);
    other.setTag(tag);
    rider->onTriggerEntered(other.addComponent<platform::BoxCollider>());
  }
  // Rides the rider into the gate at `position` and on for a moment.
  void rideThrough(int position) {
    // Puts the rider at the gate's centre and runs 15 frames for the contact to be noticed. The
    // gate has to be showing already, so gates must be ridden in order.
    rider->transform().setPosition(gate(position).transform().position());
    run.frames(frames(0.25));
  }

  GameRun run{0, {app::parsePreset("SelectedLevel=int:6")}, "", "scenes/tests/Fight.json"};
  platform::GameObject* root = nullptr;
  platform::GameObject* cycleControl = nullptr;
  platform::GameObject* greenPanel = nullptr;
  GetChecksPoints* rider = nullptr;
};

TEST(GateStep, APassedGateHidesAndShowsTheNextOneByItsTag) {
  struct Case {
    int position;
  };
  // The first gate, one in the middle, and 8, the last that still has a gate after it.
  for (Case c : {Case{0}, Case{3}, Case{8}}) {
    SCOPED_TRACE(gateTag(c.position));
    Route route(c.position);
    route.meet(gateTag(c.position));
    std::vector<bool> expected(10, false);
    expected[static_cast<std::size_t>(c.position + 1)] = true;
    EXPECT_EQ(route.shown(), expected);
    // checkPoint counts the gates passed and is not a gate number: it is 1 even when the first
    // gate passed is 8.
    EXPECT_EQ(route.rider->checkPoint, 1);
    EXPECT_TRUE(route.cycleControl->activeSelf());
    EXPECT_FALSE(route.greenPanel->activeSelf());
    EXPECT_EQ(route.run.count("vibrate"), 0);
  }
}

TEST(GateStep, ATagOutsideTheTableChangesNothing) {
  Route route(2);
  // Near misses of the real tags: "CheckPoint0" is not the first gate's tag, 10 is past the last
  // gate, and the others differ in case or ending.
  for (const char* tag : {"checkp", "Player", "CheckPoint0", "CheckPoint10", "checkPoint1", "CheckPointA", ""}) {
    route.meet(tag);
    EXPECT_EQ(route.rider->checkPoint, 0) << tag;
  }
  EXPECT_EQ(route.shown(), (std::vector<bool>{false, false, true, false, false, false, false, false, false, false}));
}

TEST(GateStep, TheLastGateHidesTheBicycleControlsShowsTheGreenPanelAndVibrates) {
  Route route(9);
  route.meet("CheckPoint9");
  EXPECT_EQ(route.shown(), std::vector<bool>(10, false));
  EXPECT_FALSE(route.cycleControl->activeSelf());
  EXPECT_TRUE(route.greenPanel->activeSelf());
  EXPECT_EQ(route.run.count("vibrate"), 1);
  // Runs well past the two-second completion delay, so a report that was merely late would be
  // caught.
  route.run.until(4);
  EXPECT_EQ(route.run.count(kComplete), 0) << "one gate is not the route";
  EXPECT_TRUE(route.greenPanel->activeSelf());
}

TEST(GateStep, TooFewGatesForATagAreAFaultThatChangesNothing) {
  struct Case {
    int gates;
    int position;
  };
  // Passing gate 8 needs gate 9 to show next, and with nine gates there is none; gate 9 is then
  // missing itself. Four gates fail the same way at gate 3, and an empty list fails at once.
  for (Case c : {Case{9, 8}, Case{9, 9}, Case{4, 3}, Case{0, 0}}) {
    SCOPED_TRACE(gateTag(c.position) + " with " + std::to_string(c.gates) + " gates");
    Route route(0, c.gates);
    std::vector<bool> before = route.shown();
    try {
      route.meet(gateTag(c.position));
      ADD_FAILURE() << "no fault";
    } catch (const platform::Fault& f) {
      EXPECT_EQ(f.where(), "allPoints");
      // The closing quote ends the tag, so "CheckPoint" is not satisfied by a message about
      // "CheckPoint3".
      EXPECT_NE(std::string(f.what()).find(gateTag(c.position) + "\""), std::string::npos) << f.what();
    }
    EXPECT_EQ(route.rider->checkPoint, 0);
    EXPECT_EQ(route.shown(), before);
    EXPECT_TRUE(route.cycleControl->activeSelf());
  }
}

// Where the route starts, and the gate whose passing is the fifth.
struct Ride {
  int first;
  int fifth;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Ride.
void PrintTo(const Ride& r, std::ostream* os) { *os << "from " << gateTag(r.first); }

class Riding : public ::testing::TestWithParam<Ride> {};

TEST_P(Riding, TheFifthGateCompletesTheLevelTwoSecondsLaterOnce) {
  Route route(GetParam().first);
  for (int g = GetParam().first; g < 10; ++g) route.rideThrough(g);
  route.run.until(8);

  EXPECT_EQ(route.rider->checkPoint, 10 - GetParam().first);
  // Starting from gate 0, five more gates are passed after the fifth, and they must not bring a
  // second report.
  EXPECT_EQ(route.run.count(kComplete), 1);
  std::string fifthPassed = "active Route/Gate" + std::to_string(GetParam().fifth) + " false";
  // The last such event is used because building the route already hid this gate once. The report
  // comes 120 frames after the real passing.
  EXPECT_EQ(route.run.frameOf(kComplete) - route.run.lastFrameOf(fifthPassed), frames(2));
  EXPECT_EQ(route.run.lastFrameOf("active Route/GreenPanel false"), route.run.frameOf(kComplete));
  EXPECT_FALSE(route.greenPanel->activeSelf());
  EXPECT_EQ(route.run.count("vibrate"), 1);
  EXPECT_EQ(route.run.world().faultCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Routes, Riding, ::testing::Values(Ride{0, 4}, Ride{5, 9}));

TEST(Completion, TwoGatesPassedWithinOneFrameStillCompleteOnce) {
  Route route(4);
  // Four gates with a frame after each bring the count to 4, then two in one frame take it to 6. A
  // check made once a frame for exactly five would miss the completion.
  for (int g = 4; g < 8; ++g) {
    route.meet(gateTag(g));
    route.run.frames(1);
  }
  route.meet("CheckPoint8");
  route.meet("CheckPoint9");
  ASSERT_EQ(route.rider->checkPoint, 6) << "no frame saw the count at five";
  // until takes a point in time, not a length, so 3 s are added to the present to outlast the
  // two-second delay.
  route.run.until(route.run.world().time().realtime() + 3);
  EXPECT_EQ(route.run.count(kComplete), 1);
}

// A move-back volume with its two markers and sign, and a way to enter it.
struct MoveBack {
  MoveBack() {
    run.until(0.1);
    platform::World& w = run.world();
    platform::GameObject& volume = w.createObject("Volume");
    check = &volume.addComponent<CHECKPOINT>();
    check->check1 = &w.createObject("Check1", &volume);
    check->CHECK2 = &w.createObject("Check2", &volume);
    check->moveback = &w.createObject("Moveback", &volume);
    check->moveback->setActive(false);
  }
  // Every entry uses a new visitor and calls the handler directly, so entries can overlap without
  // anything leaving the volume.
  void enter(const std::string& tag) {
    platform::GameObject& other = run.world().createObject("Visitor");
    other.setTag(tag);
    check->onTriggerEntered(other.addComponent<platform::SphereCollider>());
  }
  bool shown() const { return check->moveback->activeSelf(); }

  GameRun run{0, {app::parsePreset("SelectedLevel=int:6")}, "", "scenes/tests/Fight.json"};
  CHECKPOINT* check = nullptr;
};

// Each entry starts its own one-second timer and none cancels another. Counting from the first
// entry, the second comes at frame 30 and the sign goes at 60; the third comes at 72 and the
// second timer hides it at 90, long before its own is due at 132.
TEST(MoveBackSign, ShowsForASecondOnEachEntryAndTheFirstTimerHidesItForBoth) {
  MoveBack volume;
  volume.enter("Player");
  EXPECT_FALSE(volume.shown()) << "only \"checkp\" counts";
  EXPECT_TRUE(volume.check->check1->activeSelf());

  volume.enter("checkp");
  long first = volume.run.world().time().currentFrame();
  EXPECT_TRUE(volume.shown());
  EXPECT_FALSE(volume.check->check1->activeSelf());
  EXPECT_FALSE(volume.check->CHECK2->activeSelf());
  volume.run.frames(frames(0.5));
  volume.enter("checkp");
  // One frame short of the first timer's end, which pins the hiding to exactly the next frame.
  volume.run.frames(frames(0.5) - 1);
  EXPECT_TRUE(volume.shown());
  volume.run.frames(1);
  EXPECT_FALSE(volume.shown()) << "the first timer ends the second entry's sign early";
  EXPECT_EQ(volume.run.world().time().currentFrame() - first, frames(1));

  volume.run.frames(frames(0.2));
  volume.enter("checkp");
  volume.run.frames(frames(0.3));
  EXPECT_FALSE(volume.shown()) << "the second timer ends the third entry's sign early";
  volume.run.frames(frames(1));
  EXPECT_FALSE(volume.shown());
}

}  // namespace
