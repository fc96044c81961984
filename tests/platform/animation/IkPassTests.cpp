/*
 * Runs small components beside Animators in a test world and checks when onIkPass reaches them,
 * which goals they can set and what a throwing hook does. Recording components append text to a
 * list owned by the test, which is then compared whole, so a missing, extra or misplaced call
 * fails. Others set goals on an Animator they were given, or switch objects on during a frame.
 * Goals can be written only inside the pass of the Animator they belong to, and a refused write is
 * counted as a fault rather than thrown at the caller.
 */
#include <gmock/gmock.h>

#include <utility>

#include "AnimationFixture.h"

using namespace animation_testing;
using testing::HasSubstr;
using Calls = std::vector<std::string>;

namespace {

// Notes every IK pass it gets as "<object>:<layer>".
class Recorder : public Component {
public:
  explicit Recorder(Calls& calls) : calls_(calls) {}
  void onIkPass(int layer) override { calls_.push_back(gameObject().name() + ":" + std::to_string(layer)); }

private:
  Calls& calls_;
};

// Sets goals on `target` in its layer-0 pass while `reach` holds.
class Reacher : public Component {
public:
  explicit Reacher(Animator& target) : target_(target) {}
  void onIkPass(int layer) override {
    // The layer check makes the six calls below happen once a frame even on an animator with two
    // layers; the refusal test counts on that number.
    if (layer != 0 || !reach) return;
    target_.setIkPosition(IkGoal::LeftHand, {1, 2, 3});
    // Above the range on purpose, to show that the stored weight becomes 1.
    target_.setIkPositionWeight(IkGoal::LeftHand, 2);
    target_.setIkRotation(IkGoal::RightFoot, quatFromEuler({0, 90, 0}));
    target_.setIkRotationWeight(IkGoal::RightFoot, 0.5f);
    target_.setLookAtPosition({0, 1, 5});
    target_.setLookAtWeight(0.25f);
  }
  bool reach = true;

private:
  // Need not be the animator on this component's own object, which lets a test aim at a foreign
  // one.
  Animator& target_;
};

// Takes its object's animator in onStart, as components that set their references there do, and
// notes its start and each IK pass as "<object>:<layer>".
class ReadyAtStart : public Component {
public:
  explicit ReadyAtStart(Calls& calls) : calls_(calls) {}
  void onStart() override {
    own_ = gameObject().getComponent<Animator>();
    calls_.push_back(gameObject().name() + " start");
  }
  void onIkPass(int layer) override {
    // own_ is unset until onStart has run and is used here without a check, so a pass that came
    // before the start would break.
    own_->setLookAtWeight(1);
    calls_.push_back(gameObject().name() + ":" + std::to_string(layer));
  }

private:
  Calls& calls_;
  Ref<Animator> own_;
};

// In its first onFrame, shows `hidden` and adds a ReadyAtStart to `running`.
class SwitchOn : public Component {
public:
  SwitchOn(GameObject& hidden, GameObject& running, Calls& calls) : hidden_(hidden), running_(running), calls_(calls) {}
  void onFrame() override {
    // Exchange returns the old value while setting the flag, so the first call goes on and later
    // ones return.
    if (std::exchange(done_, true)) return;
    hidden_.setActive(true);
    running_.addComponent<ReadyAtStart>(calls_);
  }

private:
  GameObject& hidden_;
  GameObject& running_;
  Calls& calls_;
  bool done_ = false;
};

TEST_F(AnimationTest, AComponentSwitchedOnMidFrameStartsBeforeItsFirstIkPass) {
  Calls calls;
  Animator& hidden = animator(runner(), "Hidden");  // two layers
  hidden.gameObject().addComponent<ReadyAtStart>(calls);
  hidden.gameObject().setActive(false);
  Animator& running = animator(runner(), "Running");
  world.createObject("Script").addComponent<SwitchOn>(hidden.gameObject(), running.gameObject(), calls);
  world.frame();
  // Running's animator was already active, yet the component added to it gets no pass in this
  // frame either, because it has not started.
  EXPECT_EQ(calls, Calls{}) << "both start in the next frame's start phase";
  world.frame();
  // Both starts precede the first pass, and each animator finishes its layers in ascending order
  // before the next begins.
  EXPECT_EQ(calls, (Calls{"Hidden start", "Running start", "Hidden:0", "Hidden:1", "Running:0", "Running:1"}));
  EXPECT_EQ(world.faultCount(), 0);
}

class Faulty : public Component {
public:
  void onIkPass(int) override { throw Fault("", "lost the ball"); }
};

TEST_F(AnimationTest, OnIkPassRunsOnceALayerAFrameForEachAnimatorInHierarchyOrder) {
  Calls calls;
  Animator& b = animator(runner(), "B");  // two layers
  b.gameObject().addComponent<Recorder>(calls);
  // Were disabled components called, B's entries would appear twice.
  b.gameObject().addComponent<Recorder>(calls).setEnabled(false);
  Animator& a = animator(controller(R"({"layers": [{"name": "Base", "states": [{"name": "S", "length": 1}]}]})"), "A");
  a.gameObject().addComponent<Recorder>(calls);
  // A child without an animator gets nothing from its parent's; Kid, with an animator of its own,
  // gets its own two passes.
  world.createObject("Hand", &a.gameObject()).addComponent<Recorder>(calls);
  animator(runner(), "Kid", &a.gameObject()).gameObject().addComponent<Recorder>(calls);
  Animator& off = animator(runner(), "Off");
  off.gameObject().addComponent<Recorder>(calls);
  off.setEnabled(false);
  world.createObject("Bystander").addComponent<Recorder>(calls);

  world.runFrames(2);
  // B comes before A, so the order is not by name. Off has a disabled animator and Bystander has
  // none, so neither appears.
  const Calls frame{"B:0", "B:1", "A:0", "Kid:0", "Kid:1"};
  Calls twice = frame;
  twice.insert(twice.end(), frame.begin(), frame.end());
  EXPECT_EQ(calls, twice);
}

TEST_F(AnimationTest, IkGoalsSetDuringThePassAreReadableAfterAndLastTheFrame) {
  Animator& a = animator(runner());
  auto& reacher = a.gameObject().addComponent<Reacher>(a);
  world.frame();
  EXPECT_EQ(world.faultCount(), 0);
  const IkTarget& hand = a.ikGoal(IkGoal::LeftHand);
  EXPECT_EQ(hand.position, Vec3(1, 2, 3));
  EXPECT_EQ(hand.positionWeight, 1) << "weights are clamped to 0..1";
  EXPECT_EQ(hand.rotationWeight, 0);
  const IkTarget& foot = a.ikGoal(IkGoal::RightFoot);
  EXPECT_NEAR(glm::dot(foot.rotation, quatFromEuler({0, 90, 0})), 1, 1e-6);
  EXPECT_EQ(foot.rotationWeight, 0.5f);
  EXPECT_EQ(a.ikGoal(IkGoal::RightHand).positionWeight, 0);
  EXPECT_EQ(a.lookAt().position, Vec3(0, 1, 5));
  EXPECT_EQ(a.lookAt().weight, 0.25f);

  // Weights do not carry over: a goal that is not set again in the next frame's pass falls back to
  // 0.
  reacher.reach = false;
  world.frame();
  EXPECT_EQ(a.ikGoal(IkGoal::LeftHand).positionWeight, 0);
  EXPECT_EQ(a.ikGoal(IkGoal::RightFoot).rotationWeight, 0);
  EXPECT_EQ(a.lookAt().weight, 0);
}

TEST_F(AnimationTest, IkGoalsAreRefusedOutsideTheirAnimatorsPass) {
  Animator& a = animator(runner());
  a.setIkPosition(IkGoal::LeftFoot, {1, 1, 1});
  a.setLookAtWeight(1);
  EXPECT_EQ(a.ikGoal(IkGoal::LeftFoot).position, Vec3(0, 0, 0));
  EXPECT_EQ(a.lookAt().weight, 0);

  // Another animator's pass does not open this one's goals.
  Animator& other = animator(runner(), "Other");
  // The component sits on Other but writes to the first animator, whose pass is not the one
  // running.
  other.gameObject().addComponent<Reacher>(a);
  world.frame();
  EXPECT_EQ(a.ikGoal(IkGoal::LeftHand).positionWeight, 0);

  // Two direct calls above plus six from the Reacher in layer 0.
  EXPECT_EQ(world.faultCount(), 8);
  EXPECT_TRUE(trace.has("fault Runner Animator setIkPosition: IK goals can be set only during the IK pass"));
  EXPECT_TRUE(trace.has("fault Runner Animator setLookAtWeight: IK goals can be set only during the IK pass"));
  EXPECT_TRUE(trace.has("fault Runner Animator setIkRotationWeight: IK goals can be set only during the IK pass"));
}

TEST_F(AnimationTest, AFaultInAnIkHookIsReportedAndThePassGoesOn) {
  Calls calls;
  Animator& a = animator(runner());
  a.gameObject().addComponent<Faulty>();
  a.gameObject().addComponent<Recorder>(calls);
  world.frame();
  EXPECT_EQ(calls, (Calls{"Runner:0", "Runner:1"}));
  // One fault for each of the two layers; the Recorder added after the faulty component still got
  // both calls.
  EXPECT_EQ(world.faultCount(), 2);
  EXPECT_THAT(trace.matching("fault Runner ").at(0), HasSubstr("onIkPass: lost the ball"));

  // Shows that a throwing hook does not leave the pass open: this write is refused and becomes the
  // third fault.
  a.setIkPosition(IkGoal::LeftHand, {1, 0, 0});
  EXPECT_EQ(world.faultCount(), 3) << "the pass is closed again";
}

}  // namespace
