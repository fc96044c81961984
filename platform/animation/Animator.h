#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/Ik.h"
#include "platform/animation/Pose.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace platform {

class Animation;

// Runs a controller's state machines for one object: each layer has a current state and a
// normalized time in it, moved on every frame by the Animation service. Misuse (an unknown state,
// parameter or layer, IK outside the IK pass) is reported as a fault of this component, and the
// caller goes on.
class Animator : public Component {
public:
  float speed = 1;  // playback speed: 0 holds, negative plays backwards
  bool applyRootMotion = false;

  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  // Every layer restarts in its default state and every parameter takes its default.
  void setController(std::shared_ptr<const AnimatorController> controller);
  int layerCount() const { return static_cast<int>(layers_.size()); }

  // Switches to the state at once, `normalizedTime` into it.
  void play(const std::string& state, int layer = 0, float normalizedTime = 0);
  std::string currentState(int layer = 0) const;
  bool isInState(const std::string& state, int layer = 0) const;
  // In 0..1: a looping state wraps, another stops at its ends.
  float normalizedTime(int layer = 0) const;
  // While the cross-fade into the current state lasts.
  bool isInTransition(int layer = 0) const;

  void setFloat(const std::string& name, float value);
  float getFloat(const std::string& name) const;
  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;
  // A trigger stays set until a transition that tests it is taken, or until reset.
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);

  // Clamped to 0..1. The base layer's weight is always 1.
  void setLayerWeight(int layer, float weight);
  float getLayerWeight(int layer) const;

  // Only during the IK pass, from an onIkPass hook of this object's components. Goals last for
  // the frame: each frame's pass starts them afresh at weight 0.
  void setIkPosition(IkGoal goal, const Vec3& position);
  void setIkRotation(IkGoal goal, const Quat& rotation);
  void setIkPositionWeight(IkGoal goal, float weight);
  void setIkRotationWeight(IkGoal goal, float weight);
  void setLookAtPosition(const Vec3& position);
  void setLookAtWeight(float weight);
  const IkTarget& ikGoal(IkGoal goal) const { return goals_[static_cast<std::size_t>(goal)]; }
  const LookAtTarget& lookAt() const { return lookAt_; }

  // What a layer plays, for posing: the state (its index in the layer) and its normalized time
  // (loops counted on), and during a cross-fade the state faded out of, which plays on meanwhile.
  struct LayerPlayback {
    int state = 0;
    double played = 0;
    int from = -1;  // -1 once the cross-fade is over
    double fromPlayed = 0;
    float fade = 1;  // the current state's share: from 0 at the transition up to 1 at its end
    float weight = 1;
  };
  LayerPlayback playback(int layer) const;
  // A float parameter's value, by its index in the controller.
  float floatAt(int parameter) const;
  // The pose of the last frame posed (see Animation::setPosing), or null when none was.
  const Pose* pose() const { return posed_ ? &pose_ : nullptr; }

  void onAwake() override;
  void onEnabled() override;
  void onDisabled() override;

  static void describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller_)
        .field("speed", &Animator::speed)
        .field("applyRootMotion", &Animator::applyRootMotion)
        .method("setTrigger", &Animator::setTrigger)
        .method("resetTrigger", &Animator::resetTrigger);
  }

private:
  friend class Animation;
  friend class Poser;

  Animation* animation_ = nullptr;  // the service this animator has joined while enabled

  struct LayerRun {
    int state = 0;
    double played = 0;  // normalized time since the state was entered; loops count on past 1
    float weight = 1;
    float fadeLeft = 0;  // seconds of the cross-fade still to go
    float fadeLength = 0;  // seconds the cross-fade lasts
    int from = -1;         // the state faded out of, while the cross-fade lasts
    double fromPlayed = 0;
  };
  struct ParameterValue {
    float number = 0;
    bool flag = false;
  };

  // Moves every layer on by `delta` seconds of scaled time and takes at most one transition a layer.
  void advance(float delta);
  void beginIkPass();
  void endIkPass() { ikOpen_ = false; }

  // Restarts on the `controller` field when it no longer is the one running (a scene file or a
  // copy writes the field directly).
  void sync();
  void reset();
  void enter(int layer, int state, double normalizedTime);
  void advanceLayer(int layer, float delta);
  // The state's normalized time `played` moved on by `delta` seconds at this playback speed.
  double advanced(const AnimatorState& state, double played, float delta) const;
  void takeTransition(int layer, double previous);
  bool holds(const AnimatorTransition& transition, double previous, double now, bool loop) const;
  bool holds(const TransitionCondition& condition) const;
  void startTransition(int layer, const AnimatorTransition& transition);

  const AnimatorState& stateOf(const LayerRun& run, int layer) const;
  // These raise a Fault naming what is missing.
  const AnimatorController& requireController() const;
  int requireLayer(int layer) const;
  int requireParameter(const std::string& name, ParameterKind kind) const;
  void requireIkPass() const;
  IkTarget& goal(IkGoal g) { return goals_[static_cast<std::size_t>(g)]; }

  // Runs `fn` as step `step` of this animator: a fault is reported and the caller goes on.
  template <class F>
  void guarded(std::string_view step, F&& fn) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::shared_ptr<const AnimatorController> running_;  // the controller the state below is for
  std::vector<LayerRun> layers_;
  std::vector<ParameterValue> values_;
  std::array<IkTarget, kIkGoalCount> goals_{};
  LookAtTarget lookAt_;
  bool ikOpen_ = false;
  Pose pose_;
  bool posed_ = false;
};

}  // namespace platform
