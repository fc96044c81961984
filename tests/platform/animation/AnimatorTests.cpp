/*
 * Checks how an Animator picks its state and moves through it. The tests build one from the sample
 * runner controller or from a controller of one-second states, set parameters or call play, run
 * frames of 1/60 s, and read back the state, the normalized time and the trace. A call to play
 * acts at once, while transitions wait for the animation step of a frame. Two parameterised suites
 * cover playback speed and misuse, where a wrong call must leave one fault and an unchanged state.
 */
#include <gmock/gmock.h>

#include <functional>

#include "AnimationFixture.h"

using namespace animation_testing;
using Events = std::vector<std::string>;

namespace {

// States of 1 s. Loop moves to Next once `on` holds at its half, Next back on `go`; any state moves
// to Stun while `stunned` holds.
constexpr const char* kClock = R"({
  "parameters": [{"name": "on", "kind": "bool"}, {"name": "go", "kind": "trigger"}, {"name": "stunned", "kind": "bool"}],
  "layers": [{"name": "Base",
    "states": [{"name": "Loop", "length": 1, "loop": true}, {"name": "Once", "length": 1},
               {"name": "Slow", "length": 1, "loop": true, "speed": 0.5}, {"name": "Next", "length": 1, "loop": true},
               {"name": "Stun", "length": 1, "loop": true}],
    "transitions": [
      {"from": "Loop", "to": "Next", "exitTime": 0.5, "conditions": [{"parameter": "on", "test": "equals", "value": true}]},
      {"from": "Next", "to": "Loop", "conditions": [{"parameter": "go", "test": "set"}]},
      {"from": "any", "to": "Stun", "conditions": [{"parameter": "stunned", "test": "equals", "value": true}]}]}]})";

TEST_F(AnimationTest, PlayEntersTheStateAtOnceOnItsLayer) {
  Animator& a = animator(runner());
  EXPECT_EQ(a.currentState(), "Idle");
  a.play("Jump");
  EXPECT_TRUE(a.isInState("Jump"));
  EXPECT_FALSE(a.isInState("Idle"));
  EXPECT_EQ(a.normalizedTime(), 0);
  a.play("Fall", 0, 0.25f);
  EXPECT_EQ(a.currentState(), "Fall");
  EXPECT_EQ(a.normalizedTime(), 0.25f);
  // The third argument is a normalized time, so 3 would mean three lengths in; it is clamped to 1
  // because Land does not loop.
  a.play("Land", 0, 3);
  EXPECT_EQ(a.normalizedTime(), 1) << "a state that does not loop starts within its length";
  a.play("Wave", 1);
  EXPECT_EQ(a.currentState(1), "Wave");
  EXPECT_EQ(a.currentState(0), "Land");
  // Setting the controller enters the first state of both layers at once, which is why Idle and
  // Swing come first although no frame has run in this test. The number in each line is the layer.
  EXPECT_EQ(trace.events(), (Events{"anim Runner 0 Idle", "anim Runner 1 Swing", "anim Runner 0 Jump",
                                    "anim Runner 0 Fall", "anim Runner 0 Land", "anim Runner 1 Wave"}));
  EXPECT_EQ(world.faultCount(), 0);
}

TEST_F(AnimationTest, StateChangesAreTracedOnlyWithUiEvents) {
  world.trace().setUiEvents(false);
  Animator& a = animator(runner());
  a.play("Jump");
  // Long enough for transitions as well as the play call to go untraced: Jump ends after 30
  // frames, Fall leaves at once because grounded starts out true, and Land lasts until about frame
  // 46.
  world.runFrames(40);
  EXPECT_EQ(a.currentState(), "Land");
  EXPECT_FALSE(trace.has("anim"));
}

TEST_F(AnimationTest, TriggerTakesItsTransitionOnceAndIsUsedUp) {
  Animator& a = animator(runner());
  a.setBool("grounded", false);
  a.setFloat("speed", 2);
  a.setTrigger("jump");
  EXPECT_EQ(a.currentState(), "Idle") << "transitions wait for the animation step";
  world.frame();
  EXPECT_EQ(a.currentState(), "Jump") << "transitions from any state go before Idle's own";
  // Going back by play leaves the parameters alone. If the trigger were still set, the next step
  // would choose Jump again; with it used up, the speed of 2 leads to Run.
  a.play("Idle");
  world.frame();
  EXPECT_EQ(a.currentState(), "Run") << "the trigger was used";

  // Set and reset with no step between them, so no transition ever sees the trigger.
  a.setTrigger("jump");
  a.resetTrigger("jump");
  world.frame();
  EXPECT_EQ(a.currentState(), "Run");
  EXPECT_EQ(world.faultCount(), 0);
}

TEST_F(AnimationTest, TriggerStaysSetUntilATransitionTestsIt) {
  Animator& a = animator(controller(kClock));
  a.setTrigger("go");
  a.setBool("on", true);
  world.runFrames(30);
  EXPECT_EQ(a.currentState(), "Next");
  world.frame();
  EXPECT_EQ(a.currentState(), "Loop") << "set while no transition from Loop tested it";
  // Loop is entered at frame 31 and reaches its half at frame 61, which leads to Next for the
  // remaining 30 frames. A trigger still set would send it back to Loop at frame 62, and it would
  // still be there at frame 91.
  world.runFrames(60);
  EXPECT_EQ(a.currentState(), "Next") << "back in Next, the used trigger no longer moves it";
}

TEST_F(AnimationTest, ExitTimeWaitsForTheStateToPlayThatFar) {
  Animator& a = animator(runner());
  a.setBool("grounded", false);
  a.play("Jump");  // 0.5 s, then Fall
  // Jump lasts 30 frames, so 29 frames stop one short of the exit time, at 29/30 of its length.
  world.runFrames(29);
  EXPECT_EQ(a.currentState(), "Jump");
  EXPECT_NEAR(a.normalizedTime(), 29 / 30.0, 1e-5);
  world.frame();
  EXPECT_EQ(a.currentState(), "Fall");
  world.runFrames(100);
  EXPECT_EQ(a.currentState(), "Fall") << "Fall leaves only when grounded";
  a.setBool("grounded", true);
  world.frame();
  EXPECT_EQ(a.currentState(), "Land");  // 0.25 s, then Idle with a cross-fade
  // Land's 0.25 s are 15 frames; 14 leave it one frame short.
  world.runFrames(14);
  EXPECT_EQ(a.currentState(), "Land");
  world.frame();
  EXPECT_EQ(a.currentState(), "Idle");
  EXPECT_TRUE(a.isInTransition());
  // The five are Idle, Jump, Fall, Land and Idle again.
  EXPECT_EQ(trace.matching("anim Runner 0").size(), 5u);
}

TEST_F(AnimationTest, LoopingExitTimeWaitsForItsPointInTheNextCycle) {
  Animator& a = animator(controller(kClock));
  world.runFrames(36);
  a.setBool("on", true);  // at 0.6: the half has passed in this cycle
  // 36 + 53 = 89 frames, or 1.483 cycles, which reads as 0.483 because a looping state's time
  // wraps. The next frame makes 1.5 cycles, the half of the second cycle, and the transition is
  // taken.
  world.runFrames(53);
  EXPECT_EQ(a.currentState(), "Loop");
  EXPECT_NEAR(a.normalizedTime(), 89 / 60.0 - 1, 1e-5);
  world.frame();
  EXPECT_EQ(a.currentState(), "Next");
  EXPECT_EQ(a.normalizedTime(), 0);
}

TEST_F(AnimationTest, FloatConditionsSpeedParameterAndCrossFade) {
  Animator& a = animator(runner());
  a.setFloat("speed", 0.1f);
  world.frame();
  EXPECT_EQ(a.currentState(), "Idle") << "greater is strict";
  a.setFloat("speed", 2);
  EXPECT_EQ(a.getFloat("speed"), 2);
  world.frame();
  EXPECT_EQ(a.currentState(), "Run");
  EXPECT_TRUE(a.isInTransition());
  // The fade of 0.15 s is 9 frames, so it is still going after 6 and over after 12.
  world.runFrames(6);
  EXPECT_TRUE(a.isInTransition());
  world.runFrames(6);
  EXPECT_FALSE(a.isInTransition()) << "the cross-fade lasts its 0.15 s";
  // 12 frames are 0.2 s; at speed 2 they play 0.4 s of Run's 0.8 s length, which gives 0.5.
  EXPECT_NEAR(a.normalizedTime(), 12 / 60.0 * 2 / 0.8, 1e-5) << "Run's speed is times the speed parameter";
  a.setFloat("speed", 0.05f);
  world.frame();
  EXPECT_EQ(a.currentState(), "Idle");
  EXPECT_EQ(world.faultCount(), 0);
}

TEST_F(AnimationTest, AnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
  Animator& a = animator(controller(kClock));
  a.play("Next");
  a.setBool("stunned", true);
  world.frame();
  EXPECT_EQ(a.currentState(), "Stun");
  // The condition still holds in all of these frames. A restart would put the time back to 0 and
  // trace Stun again, so half a cycle and a single trace line show that it was entered once.
  world.runFrames(30);
  EXPECT_EQ(a.currentState(), "Stun");
  EXPECT_NEAR(a.normalizedTime(), 0.5, 1e-5);
  EXPECT_EQ(trace.matching("anim Runner 0 Stun").size(), 1u);
}

// One row of the speed table. `speed` is the animator's own factor, `start` and `expected` are
// normalized times, and `name` becomes part of the test's name, so it must be unique and hold no
// spaces.
struct SpeedCase {
  const char* name;
  const char* state;
  float speed;
  float start;
  int frames;
  float expected;
};

// AnimationTest is already a testing::Test, so the parameter comes in through WithParamInterface
// rather than TestWithParam.
class PlaybackSpeed : public AnimationTest, public testing::WithParamInterface<SpeedCase> {};

// The `on` parameter is left false, so Loop does not move to Next at its half and the time read at
// the end belongs to the state that was played.
TEST_P(PlaybackSpeed, MovesNormalizedTime) {
  const SpeedCase& c = GetParam();
  Animator& a = animator(controller(kClock));
  a.speed = c.speed;
  a.play(c.state, 0, c.start);
  world.runFrames(c.frames);
  EXPECT_EQ(a.currentState(), c.state);
  EXPECT_NEAR(a.normalizedTime(), c.expected, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Animation, PlaybackSpeed,
                         testing::Values(SpeedCase{"Forward", "Loop", 1, 0.25f, 30, 0.75f},
                                         SpeedCase{"DoubleWraps", "Loop", 2, 0.25f, 30, 0.25f},
                                         SpeedCase{"ZeroHolds", "Loop", 0, 0.25f, 30, 0.25f},
                                         SpeedCase{"BackwardWraps", "Loop", -1, 0.25f, 30, 0.75f},
                                         SpeedCase{"BackwardOverCycles", "Loop", -1, 0.5f, 135, 0.25f},
                                         // frame steps of 1/60 s round up: this lands just below 0
                                         SpeedCase{"BackwardOntoTheStart", "Loop", -1, 0.25f, 15, 0},
                                         SpeedCase{"StateSpeedMultiplies", "Slow", 2, 0, 15, 0.25f},
                                         SpeedCase{"ForwardStopsAtTheEnd", "Once", 1, 0.75f, 30, 1},
                                         SpeedCase{"BackwardStopsAtTheStart", "Once", -1, 0.25f, 30, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AnimationTest, TimeScaleZeroHoldsEveryAnimator) {
  Animator& a = animator(controller(kClock));
  // Frames go on running, but no scaled time passes in them, and animators move on by scaled time.
  world.time().setTimeScale(0);
  world.runFrames(30);
  EXPECT_EQ(a.normalizedTime(), 0);
}

TEST_F(AnimationTest, DisabledOrInactiveAnimatorsHold) {
  Animator& off = animator(controller(kClock), "Off");
  Animator& hidden = animator(controller(kClock), "Hidden");
  off.setEnabled(false);
  hidden.gameObject().setActive(false);
  world.runFrames(30);
  EXPECT_EQ(off.normalizedTime(), 0);
  EXPECT_EQ(hidden.normalizedTime(), 0);
  // The time spent switched off is not made up: after 60 frames in all, the animator has played
  // the 30 in which it was enabled.
  off.setEnabled(true);
  world.runFrames(30);
  EXPECT_NEAR(off.normalizedTime(), 0.5, 1e-5);
}

// The animation step comes after the components' frame hooks, so an animator that a hook switches
// on still gets that frame's time. An animator that began a frame late would read 0 at the first
// check.
TEST_F(AnimationTest, AnAnimatorSwitchedOnMidFrameMovesOnInThatFrame) {
  struct Switch : Component {
    GameObject* target = nullptr;
    void onFrame() override { target->setActive(true); }
  };
  Animator& a = animator(controller(kClock), "Late");
  a.gameObject().setActive(false);
  auto& on = world.createObject("Switch").addComponent<Switch>();
  on.target = &a.gameObject();
  // Held off for five frames first, so that the animator is seen waiting before the switch acts in
  // a single known frame.
  on.setEnabled(false);
  world.runFrames(5);
  on.setEnabled(true);
  world.frame();
  const float delta = world.time().delta();
  EXPECT_NEAR(a.normalizedTime(), delta, 1e-5);
  world.frame();
  EXPECT_NEAR(a.normalizedTime(), 2 * delta, 1e-5);
}

TEST_F(AnimationTest, LayersHaveTheirOwnWeightAndTime) {
  Animator& a = animator(runner());
  EXPECT_EQ(a.getLayerWeight(0), 1);
  EXPECT_EQ(a.getLayerWeight(1), 0);
  // Pairs of the weight set and the weight read back: values outside 0 to 1 are clamped.
  for (auto [set, read] : {std::pair{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}}) {
    a.setLayerWeight(1, set);
    EXPECT_EQ(a.getLayerWeight(1), read) << set;
  }
  // Setting the base layer to the 1 it already has is accepted; another value faults and leaves
  // the weight as it was.
  a.setLayerWeight(0, 1);
  EXPECT_EQ(world.faultCount(), 0);
  a.setLayerWeight(0, 0.5f);
  EXPECT_EQ(a.getLayerWeight(0), 1);
  EXPECT_TRUE(trace.has("fault Runner Animator setLayerWeight: the base layer's weight is always 1"));

  a.play("Wave", 1);
  // 45 frames are 0.75 s, set against Idle's 2 s and Wave's 1.5 s. Layer 1 was last given weight
  // 0, so this also shows that a layer moves on while it has no weight.
  world.runFrames(45);
  EXPECT_EQ(a.currentState(0), "Idle");
  EXPECT_NEAR(a.normalizedTime(0), 0.75 / 2, 1e-5);
  EXPECT_NEAR(a.normalizedTime(1), 0.75 / 1.5, 1e-5);
}

TEST_F(AnimationTest, ReplacingTheControllerRestartsStatesAndParameters) {
  Animator& a = animator(runner());
  a.setFloat("speed", 3);
  a.setBool("grounded", false);
  a.setLayerWeight(1, 1);
  world.runFrames(10);
  ASSERT_EQ(a.currentState(), "Run");

  a.setController(controller(kClock));
  EXPECT_EQ(a.layerCount(), 1);
  EXPECT_EQ(a.currentState(), "Loop");
  EXPECT_EQ(a.normalizedTime(), 0);
  EXPECT_EQ(world.faultCount(), 0);

  // Coming back to the first controller gives its default values, not the ones set before the
  // change. The ten frames that follow would lead to Run if the old speed of 3 had survived.
  a.setController(runner());
  EXPECT_EQ(a.currentState(), "Idle");
  EXPECT_EQ(a.getFloat("speed"), 0);
  EXPECT_TRUE(a.getBool("grounded"));
  EXPECT_EQ(a.getLayerWeight(1), 0);
  world.runFrames(10);
  EXPECT_EQ(a.currentState(), "Idle");

  a.setController(nullptr);
  EXPECT_EQ(a.layerCount(), 0);
  world.frame();
  EXPECT_EQ(world.faultCount(), 0) << "an animator without a controller just holds";
}

// One wrong call and the exact trace event it must leave. The call gets an animator that already
// has the runner controller.
struct Misuse {
  const char* name;
  std::function<void(Animator&)> call;
  const char* line;
};

class AnimatorMisuse : public AnimationTest, public testing::WithParamInterface<Misuse> {};

TEST_P(AnimatorMisuse, IsReportedAsAFaultOfTheAnimator) {
  Animator& a = animator(runner());
  // Creating the animator has already traced its first states. Turning those events off and
  // clearing the lines leaves the fault as the one thing the comparison can find.
  world.trace().setUiEvents(false);
  trace.lines.clear();
  GetParam().call(a);
  EXPECT_EQ(world.faultCount(), 1);
  EXPECT_EQ(trace.events(), Events{GetParam().line});
  // The wrong call must not have moved the animator. This query could add a fault of its own, but
  // the fault count and the trace have been checked by now.
  EXPECT_EQ(a.currentState(), "Idle");
}

INSTANTIATE_TEST_SUITE_P(
    Animation, AnimatorMisuse,
    testing::Values(
        Misuse{"UnknownState", [](Animator& a) { a.play("Fly"); },
               "fault Runner Animator play: no state 'Fly' in layer 0 'Base' of controller "
               "'animators/runner.controller.json'"},
        Misuse{"StateOfAnotherLayer", [](Animator& a) { a.play("Wave"); },
               "fault Runner Animator play: no state 'Wave' in layer 0 'Base' of controller "
               "'animators/runner.controller.json'"},
        Misuse{"UnknownLayer", [](Animator& a) { a.play("Idle", 2); },
               "fault Runner Animator play: no layer 2 in controller 'animators/runner.controller.json' (2 layers)"},
        Misuse{"QueryOfAnUnknownLayer", [](Animator& a) { EXPECT_EQ(a.currentState(-1), ""); },
               "fault Runner Animator currentState: no layer -1 in controller "
               "'animators/runner.controller.json' (2 layers)"},
        Misuse{"UnknownParameter", [](Animator& a) { a.setFloat("sped", 1); },
               "fault Runner Animator setFloat: no parameter 'sped' in controller 'animators/runner.controller.json'"},
        Misuse{"ReadOfAnUnknownParameter", [](Animator& a) { EXPECT_FALSE(a.getBool("flying")); },
               "fault Runner Animator getBool: no parameter 'flying' in controller "
               "'animators/runner.controller.json'"},
        Misuse{"ParameterOfAnotherKind", [](Animator& a) { a.setTrigger("grounded"); },
               "fault Runner Animator setTrigger: parameter 'grounded' of controller "
               "'animators/runner.controller.json' is a bool, not a trigger"},
        Misuse{"NoController",
               [](Animator& a) {
                 // The controller is taken away to provoke the fault, then put back because the
                 // shared test ends by asking for the state Idle. UI events are off by then, so
                 // entering the states again adds no trace line.
                 a.setController(nullptr);
                 a.play("Idle");
                 a.setController(a.world().assets().load<AnimatorController>(kRunner));
               },
               "fault Runner Animator play: no controller"}),
    [](const auto& p) { return std::string(p.param.name); });

// Plays a state the controller lacks from its own hook, then carries on.
class Director : public Component {
public:
  // The flag is set after the bad call, so it stays false if play throws instead of returning. The
  // Animator is looked up on this component's own object, so both must sit on the same one.
  void onFrame() override {
    gameObject().getComponent<Animator>()->play("Fly");
    carriedOn = true;
  }
  bool carriedOn = false;
};

// The fault has to name the Animator that was misused, not the Director whose hook made the call.
// One frame runs the hook once, hence one fault.
TEST_F(AnimationTest, MisuseFromAnotherHookNamesTheAnimatorAndTheHookGoesOn) {
  Animator& a = animator(runner());
  auto& director = a.gameObject().addComponent<Director>();
  world.frame();
  EXPECT_TRUE(director.carriedOn);
  EXPECT_EQ(world.faultCount(), 1);
  EXPECT_EQ(trace.matching("fault").size(), 1u);
  EXPECT_TRUE(trace.has("fault Runner Animator play: no state 'Fly'"));
}

}  // namespace
