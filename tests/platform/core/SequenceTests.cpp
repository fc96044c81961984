#include <gtest/gtest.h>

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "support/TraceLog.h"

using namespace platform;

namespace {

// Records the frame and scaled time at each step of its sequences.
struct Stepper : Component {
  std::vector<std::string> steps;
  void note(const std::string& what) { steps.push_back(what + "@" + std::to_string(time().frameCount())); }

  Sequence waits(double seconds) {
    note("begin");
    co_await wait(seconds);
    note("end");
  }
  Sequence realWaits(double seconds) {
    co_await waitRealtime(seconds);
    note("end");
  }
  // Counts in the caller's `resumed`, not in this component, so that a wrong resume shows without ASan.
  Sequence countsAfter(double seconds, int& resumed) {
    co_await wait(seconds);
    ++resumed;
  }
  Sequence frames() {
    note("a");
    co_await nextFrame();
    note("b");
    co_await nextFrame();
    note("c");
  }
};

class Sequences : public ::testing::Test {
protected:
  Stepper& make(const char* name = "S") { return world.createObject(name).addComponent<Stepper>(); }
  World world;  // 60 frames a second: frame n is at n/60 s
};

TEST_F(Sequences, RunAtOnceUpToTheirFirstWait) {
  Stepper& s = make();
  world.frame();
  s.startSequence(s.frames());
  EXPECT_EQ(s.steps, (std::vector<std::string>{"a@0"}));
  world.runFrames(3);
  EXPECT_EQ(s.steps, (std::vector<std::string>{"a@0", "b@1", "c@2"}));
}

struct ScaleCase {
  float scale;
  double seconds;
  int framesRun;
  const char* expectedEnd;  // nullptr: never ends
};

class ScaledWaits : public Sequences, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaledWaits, EndInTheFirstFrameWhoseScaledTimeReachesTheEnd) {
  const ScaleCase& c = GetParam();
  world.frame();
  world.time().setTimeScale(c.scale);
  Stepper& s = make();
  s.startSequence(s.waits(c.seconds));
  world.runFrames(c.framesRun);
  if (c.expectedEnd)
    EXPECT_EQ(s.steps.back(), c.expectedEnd);
  else
    EXPECT_EQ(s.steps.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ScaledWaits,
                         ::testing::Values(ScaleCase{1, 1.0, 100, "end@60"},
                                           // 0.01: 1/6000 s a frame, so 0.01 s of game time takes 60 frames
                                           ScaleCase{0.01f, 0.01, 100, "end@60"}, ScaleCase{0, 0.5, 500, nullptr},
                                           // a zero wait still ends in a later frame
                                           ScaleCase{1, 0.0, 3, "end@1"}));

TEST_F(Sequences, RealTimeWaitsIgnoreTheTimeScale) {
  world.frame();
  world.time().setTimeScale(0);
  Stepper& s = make();
  s.startSequence(s.realWaits(0.5));
  world.runFrames(40);
  EXPECT_EQ(s.steps, (std::vector<std::string>{"end@30"}));
}

// A front end on the real clock gives each frame's real step; frame 0 stays at time 0 and the
// scaled time follows the steps too.
TEST_F(Sequences, WaitsFollowTheRealStepsAFrontEndGives) {
  Stepper& s = make();
  Stepper& scaled = make("Scaled");
  for (double step : {0.5, 0.125}) {
    world.time().setNextRealDelta(step);
    world.frame();
  }
  EXPECT_EQ(world.time().realtime(), 0.125);
  s.startSequence(s.realWaits(0.3));
  scaled.startSequence(scaled.waits(0.3));
  for (double step : {0.25, 0.0625, 0.25}) {
    world.time().setNextRealDelta(step);
    world.frame();
  }
  EXPECT_EQ(world.time().realtime(), 0.6875);
  EXPECT_EQ(s.steps, (std::vector<std::string>{"end@3"}));
  EXPECT_EQ(scaled.steps, (std::vector<std::string>{"begin@1", "end@3"}));
}

TEST_F(Sequences, EndWithTheirOwnerNotWithDeactivation) {
  Stepper& owner = make("Owner");
  Stepper& host = make("Host");
  world.frame();
  owner.startSequence(host.waits(0.1));  // owned by `owner`, a member of `host`
  owner.gameObject().setActive(false);
  world.runFrames(10);
  EXPECT_EQ(host.steps.back(), "end@6") << "deactivation does not stop it";

  Stepper& second = make("Second");
  second.startSequence(second.waits(0.1));
  world.destroy(second.gameObject());
  Ref<Stepper> gone(&second);
  world.runFrames(10);
  EXPECT_FALSE(gone);  // and its sequence was dropped without resuming into freed memory (ASan checks)
}

TEST_F(Sequences, EndWithTheComponentTheyBelongTo) {
  Stepper& owner = make("Owner");
  Stepper& kept = make("Kept");
  Stepper& destroyed = make("Destroyed");
  world.frame();
  int keptResumed = 0, destroyedResumed = 0;
  owner.startSequence(kept.countsAfter(0.1, keptResumed));
  owner.startSequence(destroyed.countsAfter(0.1, destroyedResumed));
  world.destroy(destroyed.gameObject());
  world.runFrames(10);
  EXPECT_EQ(keptResumed, 1);
  EXPECT_EQ(destroyedResumed, 0) << "the sequence resumed after the component it belongs to was destroyed";
}

TEST_F(Sequences, StopAndDelayedCalls) {
  Stepper& s = make();
  world.frame();
  SequenceHandle h = s.startSequence(s.waits(0.05));
  s.stopSequence(h);
  int calls = 0;
  s.callAfter(4, [&] { ++calls; });
  world.runFrames(239);
  EXPECT_EQ(calls, 0);
  world.frame();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(s.steps.size(), 1u);
}

TEST_F(Sequences, AFaultStopsOnlyThatSequence) {
  struct Broken : Component {
    Ref<GameObject> missing;
    int after = 0;
    Sequence run() {
      co_await nextFrame();
      missing->setActive(true);
      ++after;
    }
    static void describe(TypeBuilder<Broken>& t) { t.field("missing", &Broken::missing); }
  };
  Registry::global().add<Broken>("BrokenSequence");
  testing_support::TraceLog trace(world);
  Broken& b = world.createObject("B").addComponent<Broken>();
  b.startSequence(b.run(), "run");
  world.runFrames(3);
  EXPECT_EQ(b.after, 0);
  EXPECT_EQ(trace.matching("fault").size(), 1u);
  EXPECT_TRUE(trace.has("fault B BrokenSequence missing: empty reference"));
}

}  // namespace
