/*
 * Moves an object's animation states on in time and switches between them as transitions come to
 * hold. advance() takes the layers in order: each adds the step to its normalized time, runs down
 * its cross-fade, then tests its transitions. The layers share one list of values, indexed like
 * the controller's parameters, so a trigger used up by one layer is already unset for the later
 * ones in that step. This state belongs to running_, and reset() rebuilds it for another
 * controller. Calls that can raise a Fault run inside guarded().
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

namespace {
// Normalized times are sums of frame steps; this absorbs their rounding where a cycle ends.
constexpr double kPhaseSlack = 1e-6;

double wrapped(double played) { return std::max(0.0, played - std::floor(played + kPhaseSlack)); }

// Whether a step from `previous` to `now` reaches `exitTime`: a looping state reaches it once a
// cycle, in either direction; another from the moment it gets there on.
bool reached(double exitTime, double previous, double now, bool loop) {
  if (!loop) return now + kPhaseSlack >= exitTime;
  // Compares how many exit points lie behind each end of the step. With exit time 0.9, a step from
  // 1.85 to 1.95 gives 0 and 1, so it is reached; from 1.95 to 2.05 both give 1. Several crossings
  // in one long step count as one.
  return std::floor(previous - exitTime + kPhaseSlack) != std::floor(now - exitTime + kPhaseSlack);
}

float unit(float weight) { return std::clamp(weight, 0.0f, 1.0f); }
}  // namespace

// Queries give their result variable a default before the call and assign it inside `fn`, so after
// a fault they return that default.
template <class F>
void Animator::guarded(std::string_view step, F&& fn) const {
  world().guard(*this, step, std::forward<F>(fn));
}

// ---------------------------------------------------------------- controller

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Restarts even when the same controller is set again, unlike sync(), and leaves running_ equal
  // to controller_ so that the next sync() does nothing.
  reset();
}

void Animator::onAwake() { sync(); }

void Animator::onEnabled() {
  animation_ = world().find<Animation>();
  if (animation_) animation_->add(*this);
}

void Animator::onDisabled() {
  if (animation_) animation_->remove(*this);
  animation_ = nullptr;
}

void Animator::sync() {
  if (controller_ != running_) reset();
}

void Animator::reset() {
  // Set first, as enter() below looks the states up through running_. With a null controller both
  // lists stay empty, so advance() has no layer to move.
  running_ = controller_;
  pose_ = Pose();  // the next posing builds it for the new controller's skeleton
  posed_ = false;
  layers_.clear();
  values_.clear();
  if (!running_) return;
  for (const AnimatorParameter& p : running_->parameters) values_.push_back({p.number, p.flag});
  for (const AnimatorLayer& l : running_->layers) layers_.push_back({l.defaultState, 0, l.weight, 0});
  for (int i = 0; i < layerCount(); ++i) enter(i, layers_[i].state, 0);
}

// ---------------------------------------------------------------- states

void Animator::enter(int layer, int state, double normalizedTime) {
  LayerRun& run = layers_[layer];
  run.state = state;
  run.played = normalizedTime;
  run.fadeLeft = 0;
  run.from = -1;
  const Trace& trace = world().trace();
  if (trace.uiOn()) trace.emit("anim", fmt::format("{} {} {}", gameObject().path(), layer, stateOf(run, layer).name));
}

void Animator::play(const std::string& state, int layer, float normalizedTime) {
  guarded("play", [&] {
    const int at = requireLayer(layer);
    const AnimatorLayer& def = running_->layers[at];
    const int index = def.findState(state);
    if (index < 0)
      throw Fault("", fmt::format("no state '{}' in layer {} '{}' of controller '{}'", state, layer, def.name,
                                  running_->path));
    const bool loop = def.states[index].loop;
    // A looping state keeps the whole count: 2.5 stays 2.5 here and normalizedTime() reports 0.5.
    // Another state is clamped to the range advanced() keeps it in.
    enter(at, index, loop ? normalizedTime : std::clamp(normalizedTime, 0.0f, 1.0f));
  });
}

std::string Animator::currentState(int layer) const {
  std::string name;
  guarded("currentState", [&] { name = stateOf(layers_[requireLayer(layer)], layer).name; });
  return name;
}

bool Animator::isInState(const std::string& state, int layer) const {
  bool in = false;
  guarded("isInState", [&] { in = stateOf(layers_[requireLayer(layer)], layer).name == state; });
  return in;
}

float Animator::normalizedTime(int layer) const {
  double t = 0;
  guarded("normalizedTime", [&] {
    const LayerRun& run = layers_[requireLayer(layer)];
    t = stateOf(run, layer).loop ? wrapped(run.played) : run.played;
  });
  return static_cast<float>(t);
}

bool Animator::isInTransition(int layer) const {
  bool fading = false;
  guarded("isInTransition", [&] { fading = layers_[requireLayer(layer)].fadeLeft > 0; });
  return fading;
}

const AnimatorState& Animator::stateOf(const LayerRun& run, int layer) const {
  return running_->layers[layer].states[run.state];
}

// ---------------------------------------------------------------- the frame's step

void Animator::advance(float delta) {
  sync();
  for (int i = 0; i < layerCount(); ++i) advanceLayer(i, delta);
}

double Animator::advanced(const AnimatorState& state, double played, float delta) const {
  double rate = static_cast<double>(speed) * state.speed;
  if (state.speedParameter >= 0) rate *= values_[state.speedParameter].number;
  // With speed 2, state speed 0.5, no speed parameter and a length of 4 seconds, a delta of 0.1
  // adds 0.1 * 1 / 4 = 0.025. The length must not be 0; the controller loader refuses one that is
  // not positive.
  played += delta * rate / state.length;
  return state.loop ? played : std::clamp(played, 0.0, 1.0);
}

void Animator::advanceLayer(int layer, float delta) {
  LayerRun& run = layers_[layer];
  const AnimatorState& state = stateOf(run, layer);
  const double previous = run.played;
  run.played = advanced(state, run.played, delta);
  if (run.from >= 0) {
    const AnimatorState& from = running_->layers[layer].states[run.from];
    run.fromPlayed = advanced(from, run.fromPlayed, delta);
  }
  // The fade goes by the size of the animator's speed, so it still ends when playing backwards and
  // holds at speed 0. The states' own speeds do not change it. max() gives exactly 0 at the end,
  // which the next line relies on.
  run.fadeLeft = std::max(0.0f, run.fadeLeft - delta * std::abs(speed));
  if (run.fadeLeft == 0) run.from = -1;
  // Comes last, so a fade begun in this step keeps its full duration until the next one.
  takeTransition(layer, previous);
}

void Animator::takeTransition(int layer, double previous) {
  const LayerRun& run = layers_[layer];
  const bool loop = stateOf(run, layer).loop;
  const std::vector<AnimatorTransition>& transitions = running_->layers[layer].transitions;
  // Transitions from any state go first. One into the state already playing is left out, as it
  // would restart that state every frame its conditions hold.
  for (bool fromAny : {true, false})
    for (const AnimatorTransition& t : transitions) {
      // During a cross-fade run.state is already the state faded into, so its transitions can cut
      // the fade short. In the second round a transition from a state to itself is allowed and
      // restarts it. Within a round the controller's order decides.
      const bool applies = fromAny ? t.from == AnimatorTransition::kAnyState && t.to != run.state : t.from == run.state;
      if (applies && holds(t, previous, run.played, loop)) {
        startTransition(layer, t);
        return;
      }
    }
}

bool Animator::holds(const AnimatorTransition& transition, double previous, double now, bool loop) const {
  // For a looping state the conditions must hold in the very step that passes the exit time, or
  // the transition waits for the next cycle. Another state, played forwards, keeps its exit time
  // reached, so the conditions may come true later.
  if (transition.exitTime && !reached(*transition.exitTime, previous, now, loop)) return false;
  return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                     [&](const TransitionCondition& c) { return holds(c); });
}

bool Animator::holds(const TransitionCondition& condition) const {
  const ParameterValue& v = values_[condition.parameter];
  switch (condition.test) {
    case ConditionTest::Set: return v.flag;
    case ConditionTest::Greater: return v.number > condition.threshold;
    case ConditionTest::Less: return v.number < condition.threshold;
    case ConditionTest::Equals: return v.flag == condition.flag;
  }
  return false;
}

void Animator::startTransition(int layer, const AnimatorTransition& transition) {
  // Triggers are cleared only once the whole transition holds, so one that fails on another
  // condition leaves them set.
  for (const TransitionCondition& c : transition.conditions)
    if (c.test == ConditionTest::Set) values_[c.parameter].flag = false;  // a trigger is used up
  LayerRun& run = layers_[layer];
  // Copied before enter() overwrites them, as the old state plays on from where it was. If that
  // state was itself fading in, the one before it is dropped at once.
  const int from = run.state;
  const double fromPlayed = run.played;
  enter(layer, transition.to, 0);
  run.fadeLeft = transition.duration;
  run.fadeLength = transition.duration;
  // With duration 0 there is no state to fade from, so playback() does not divide by a zero
  // fadeLength.
  run.from = transition.duration > 0 ? from : -1;
  run.fromPlayed = fromPlayed;
}

Animator::LayerPlayback Animator::playback(int layer) const {
  LayerPlayback p;
  guarded("playback", [&] {
    const LayerRun& run = layers_[requireLayer(layer)];
    p = {run.state, run.played, run.from, run.fromPlayed, 1, run.weight};
    if (run.from >= 0) p.fade = 1 - run.fadeLeft / run.fadeLength;
  });
  return p;
}

float Animator::floatAt(int parameter) const {
  float value = 0;
  guarded("floatAt", [&] {
    const AnimatorController& c = requireController();
    if (parameter < 0 || parameter >= static_cast<int>(c.parameters.size()))
      throw Fault("", fmt::format("no parameter #{} in controller '{}'", parameter, c.path));
    value = values_[parameter].number;
  });
  return value;
}

// ---------------------------------------------------------------- parameters and layers

void Animator::setFloat(const std::string& name, float value) {
  guarded("setFloat", [&] { values_[requireParameter(name, ParameterKind::Float)].number = value; });
}

float Animator::getFloat(const std::string& name) const {
  float value = 0;
  guarded("getFloat", [&] { value = values_[requireParameter(name, ParameterKind::Float)].number; });
  return value;
}

void Animator::setBool(const std::string& name, bool value) {
  guarded("setBool", [&] { values_[requireParameter(name, ParameterKind::Bool)].flag = value; });
}

bool Animator::getBool(const std::string& name) const {
  bool value = false;
  guarded("getBool", [&] { value = values_[requireParameter(name, ParameterKind::Bool)].flag; });
  return value;
}

void Animator::setTrigger(const std::string& name) {
  guarded("setTrigger", [&] { values_[requireParameter(name, ParameterKind::Trigger)].flag = true; });
}

void Animator::resetTrigger(const std::string& name) {
  guarded("resetTrigger", [&] { values_[requireParameter(name, ParameterKind::Trigger)].flag = false; });
}

void Animator::setLayerWeight(int layer, float weight) {
  guarded("setLayerWeight", [&] {
    requireLayer(layer);
    // Tested before clamping, so 1.5 for the base layer is a fault, while another layer takes it
    // as 1.
    if (layer == 0 && weight != 1) throw Fault("", "the base layer's weight is always 1");
    layers_[layer].weight = unit(weight);
  });
}

float Animator::getLayerWeight(int layer) const {
  float weight = 0;
  guarded("getLayerWeight", [&] { weight = layers_[requireLayer(layer)].weight; });
  return weight;
}

const AnimatorController& Animator::requireController() const {
  // Tests running_, so a controller written straight into the field counts only after the next
  // sync().
  if (!running_) throw Fault("", "no controller");
  return *running_;
}

int Animator::requireLayer(int layer) const {
  const AnimatorController& c = requireController();
  if (layer < 0 || layer >= layerCount())
    throw Fault("", fmt::format("no layer {} in controller '{}' ({} layers)", layer, c.path, layerCount()));
  return layer;
}

int Animator::requireParameter(const std::string& name, ParameterKind kind) const {
  const AnimatorController& c = requireController();
  const int index = c.findParameter(name);
  if (index < 0) throw Fault("", fmt::format("no parameter '{}' in controller '{}'", name, c.path));
  const ParameterKind actual = c.parameters[index].kind;
  if (actual != kind)
    throw Fault("", fmt::format("parameter '{}' of controller '{}' is a {}, not a {}", name, c.path,
                                parameterKindName(actual), parameterKindName(kind)));
  return index;
}

// ---------------------------------------------------------------- IK

void Animator::beginIkPass() {
  // Wiped at the start of a pass and not at its end, so the goals stay readable through ikGoal()
  // and lookAt() after endIkPass().
  goals_ = {};
  lookAt_ = {};
  ikOpen_ = true;
}

void Animator::requireIkPass() const {
  if (!ikOpen_) throw Fault("", "IK goals can be set only during the IK pass (onIkPass of the animator's object)");
}

void Animator::setIkPosition(IkGoal g, const Vec3& position) {
  guarded("setIkPosition", [&] {
    requireIkPass();
    goal(g).position = position;
  });
}

void Animator::setIkRotation(IkGoal g, const Quat& rotation) {
  guarded("setIkRotation", [&] {
    requireIkPass();
    goal(g).rotation = rotation;
  });
}

void Animator::setIkPositionWeight(IkGoal g, float weight) {
  guarded("setIkPositionWeight", [&] {
    requireIkPass();
    goal(g).positionWeight = unit(weight);
  });
}

void Animator::setIkRotationWeight(IkGoal g, float weight) {
  guarded("setIkRotationWeight", [&] {
    requireIkPass();
    goal(g).rotationWeight = unit(weight);
  });
}

void Animator::setLookAtPosition(const Vec3& position) {
  guarded("setLookAtPosition", [&] {
    requireIkPass();
    lookAt_.position = position;
  });
}

void Animator::setLookAtWeight(float weight) {
  guarded("setLookAtWeight", [&] {
    requireIkPass();
    lookAt_.weight = unit(weight);
  });
}

}  // namespace platform
