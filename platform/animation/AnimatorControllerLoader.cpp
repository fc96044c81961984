/*
 * Builds an AnimatorController from its JSON file and refuses content the Animator could not run.
 * Names are turned into indices as soon as they are read, which fixes the order: parameters before
 * layers, and within a layer its states before the default state and the transitions. A transition
 * may therefore name a state listed anywhere in its layer. Each reader gets a `where` text from
 * its caller and extends it with a name or a number, so that a message tells which part of the
 * file it is about.
 */
#include <fmt/format.h>
#include <set>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AssetJson.h"

namespace platform {

using namespace assetjson;

namespace {

AnimatorParameter readParameter(const Json& j, const std::string& where) {
  expectObject(j, {"name", "kind", "default"}, where);
  AnimatorParameter p;
  p.name = text(j, "name", where);
  // From here on messages quote the name: for a parameter 'run' of controller 'a.json', `at` is
  // "controller 'a.json': parameter 'run'".
  const std::string at = fmt::format("{} '{}'", where, p.name);
  const std::string kind = text(j, "kind", at);
  if (kind == "float") {
    p.kind = ParameterKind::Float;
    p.number = number(j, "default", 0, at);
  } else if (kind == "bool") {
    p.kind = ParameterKind::Bool;
    p.flag = flag(j, "default", false, at);
  } else if (kind == "trigger") {
    p.kind = ParameterKind::Trigger;
    if (member(j, "default")) refuse(at, "a trigger has no default: it starts unset");
  } else {
    refuse(at, fmt::format("kind '{}' is not one of float, bool, trigger", kind));
  }
  return p;
}

// The parameter's index; it must be of `kind`.
int parameterNamed(const std::string& name, ParameterKind kind, const AnimatorController& c, const std::string& where) {
  const int index = c.findParameter(name);
  // The code below relies on refuse() not returning, as -1 would otherwise index the list.
  if (index < 0) refuse(where, fmt::format("unknown parameter '{}'", name));
  // Animator::holds() picks number or flag by the test alone and does not look at the kind, so a
  // mismatch has to be stopped while loading.
  const ParameterKind actual = c.parameters[index].kind;
  if (actual != kind)
    refuse(where, fmt::format("parameter '{}' is a {}, not a {}", name, parameterKindName(actual), parameterKindName(kind)));
  return index;
}

// The parameter named by `key`, which must be of `kind`.
int parameterOf(const Json& j, const char* key, ParameterKind kind, const AnimatorController& c,
                const std::string& where) {
  return parameterNamed(text(j, key, where), kind, c, where);
}

TransitionCondition readCondition(const Json& j, const AnimatorController& c, const std::string& where) {
  expectObject(j, {"parameter", "test", "value"}, where);
  TransitionCondition cond;
  const std::string test = text(j, "test", where);
  if (test == "set") {
    cond.test = ConditionTest::Set;
    cond.parameter = parameterOf(j, "parameter", ParameterKind::Trigger, c, where);
    if (member(j, "value")) refuse(where, "the test 'set' takes no value");
  } else if (test == "greater" || test == "less") {
    cond.test = test == "greater" ? ConditionTest::Greater : ConditionTest::Less;
    cond.parameter = parameterOf(j, "parameter", ParameterKind::Float, c, where);
    // Asked for explicitly, as the fallback 0 passed to number() would turn a forgotten value into
    // a threshold of 0.
    if (!member(j, "value")) refuse(where, fmt::format("the test '{}' needs a numeric \"value\"", test));
    cond.threshold = number(j, "value", 0, where);
  } else if (test == "equals") {
    cond.test = ConditionTest::Equals;
    cond.parameter = parameterOf(j, "parameter", ParameterKind::Bool, c, where);
    if (!member(j, "value")) refuse(where, "the test 'equals' needs a \"value\" true or false");
    cond.flag = flag(j, "value", false, where);
  } else {
    refuse(where, fmt::format("test '{}' is not one of set, greater, less, equals", test));
  }
  return cond;
}

// The index counts within `layer`, so a transition cannot lead into another layer.
int stateOf(const Json& j, const char* key, const AnimatorLayer& layer, const std::string& where) {
  const std::string name = text(j, key, where);
  const int index = layer.findState(name);
  if (index < 0) refuse(where, fmt::format("unknown state '{}' in \"{}\"", name, key));
  return index;
}

AnimatorTransition readTransition(const Json& j, const AnimatorLayer& layer, const AnimatorController& c,
                                  const std::string& where) {
  expectObject(j, {"from", "to", "conditions", "exitTime", "duration"}, where);
  AnimatorTransition t;
  const Json* from = member(j, "from");
  // readState() refuses 'any' as a state's name, so the word cannot mean one state here. Whatever
  // else "from" holds goes on to stateOf().
  const bool fromAny = from && from->is_string() && from->get<std::string>() == "any";
  t.from = fromAny ? AnimatorTransition::kAnyState : stateOf(j, "from", layer, where);
  t.to = stateOf(j, "to", layer, where);
  const Json& conditions = array(j, "conditions", where);
  for (std::size_t i = 0; i < conditions.size(); ++i)
    t.conditions.push_back(readCondition(conditions[i], c, fmt::format("{}: condition {}", where, i + 1)));
  // Left unset without the key, which differs from 0: Animator::holds() tests an exit time only
  // when there is one. A non-looping state's time stops at 1, so a larger exit time could never be
  // reached.
  if (member(j, "exitTime")) {
    t.exitTime = number(j, "exitTime", 0, where);
    if (*t.exitTime < 0 || *t.exitTime > 1) refuse(where, "\"exitTime\" is outside 0..1");
  }
  t.duration = number(j, "duration", 0, where);
  if (t.duration < 0) refuse(where, "\"duration\" is negative");
  if (t.conditions.empty() && !t.exitTime)
    refuse(where, "needs conditions or an exit time, or it would fire every frame");
  return t;
}

// {"clip": P, "at": [x]} in a 1D blend, "at": [x, y] in a 2D one.
StateMotion readBlendClip(const Json& j, std::size_t dimensions, const std::string& where) {
  expectObject(j, {"clip", "at"}, where);
  StateMotion m;
  m.clip = text(j, "clip", where);
  const Json& at = numbers(j, "at", dimensions, where);
  // A 1D blend leaves y at 0, so its places differ by x alone.
  m.at = {at[0].get<float>(), dimensions == 2 ? at[1].get<float>() : 0.0f};
  return m;
}

// {"parameters": [one or two float parameters], "clips": [at least two placed clips, at distinct places]}
void readBlend(const Json& j, AnimatorState& s, const AnimatorController& c, const std::string& where) {
  expectObject(j, {"parameters", "clips"}, where);
  const Json& parameters = array(j, "parameters", where);
  if (parameters.empty() || parameters.size() > 2) refuse(where, "\"parameters\" needs one or two float parameters");
  for (const Json& p : parameters) {
    if (!p.is_string()) refuse(where, "\"parameters\" needs parameter names");
    s.blendParameters.push_back(parameterNamed(p.get<std::string>(), ParameterKind::Float, c, where));
  }
  const Json& clips = array(j, "clips", where);
  if (clips.size() < 2) refuse(where, "\"clips\" needs at least two clips to blend");
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const std::string at = fmt::format("{}: clip {}", where, i + 1);
    s.motions.push_back(readBlendClip(clips[i], parameters.size(), at));
    // Compared with each clip before it, by exact equality: with places 0, 1 and 0 the third clip
    // is refused and the message names clip 1.
    for (std::size_t k = 0; k < i; ++k)
      if (s.motions[k].at == s.motions[i].at) refuse(at, fmt::format("is at the same place as clip {}", k + 1));
  }
}

void readMotion(const Json& j, AnimatorState& s, const AnimatorController& c, const std::string& where) {
  if (member(j, "clip") && member(j, "blend")) refuse(where, "has both a \"clip\" and a \"blend\"");
  // A single clip adds no blendParameters, which sets it apart from a blend. With neither key the
  // state has no motions and moves no bone.
  if (member(j, "clip")) s.motions.push_back({text(j, "clip", where)});
  if (const Json* blend = member(j, "blend")) readBlend(*blend, s, c, where + ": blend");
}

AnimatorState readState(const Json& j, const AnimatorController& c, const std::string& where) {
  expectObject(j, {"name", "length", "loop", "speed", "speedParameter", "clip", "blend", "phaseByFigure"}, where);
  AnimatorState s;
  s.name = text(j, "name", where);
  const std::string at = fmt::format("{} '{}'", where, s.name);
  if (s.name == "any") refuse(at, "'any' names every state in a transition and cannot name one state");
  // Animator::advanced() divides by the length, so it must be given and be above 0. The speed has
  // no such limit: 0 holds the state and a negative one turns its direction round.
  if (!member(j, "length")) refuse(at, "needs a \"length\" in seconds");
  s.length = number(j, "length", 0, at);
  if (s.length <= 0) refuse(at, "\"length\" is not positive");
  s.loop = flag(j, "loop", false, at);
  s.phaseByFigure = flag(j, "phaseByFigure", false, at);
  if (s.phaseByFigure && !s.loop) refuse(at, "\"phaseByFigure\" needs a looping state");
  s.speed = number(j, "speed", 1, at);
  if (member(j, "speedParameter")) s.speedParameter = parameterOf(j, "speedParameter", ParameterKind::Float, c, at);
  readMotion(j, s, c, at);
  return s;
}

AnimatorLayer readLayer(const Json& j, std::size_t index, const AnimatorController& c, const std::string& where) {
  expectObject(j, {"name", "weight", "states", "default", "transitions", "mask"}, where);
  AnimatorLayer layer;
  layer.name = text(j, "name", where);
  const std::string at = fmt::format("{} '{}'", where, layer.name);
  layer.weight = number(j, "weight", 1, at);
  // The first layer in the file is the base layer, whatever its name. Animator::setLayerWeight()
  // keeps the same rule at run time, but clamps the other layers' weights where the next line
  // refuses them.
  if (index == 0 && layer.weight != 1) refuse(at, "the base layer's weight is always 1");
  if (layer.weight < 0 || layer.weight > 1) refuse(at, "\"weight\" is outside 0..1");

  const Json& states = array(j, "states", at);
  if (states.empty()) refuse(at, "has no states");
  std::set<std::string> seen;
  for (const Json& s : states) {
    layer.states.push_back(readState(s, c, at + ": state"));
    // findState() returns the first match, so a second state of the same name could not be reached
    // by name.
    expectNew(seen, layer.states.back().name, "state", at);
  }
  // Without the key the first state listed is the default.
  layer.defaultState = member(j, "default") ? stateOf(j, "default", layer, at) : 0;

  const Json& transitions = array(j, "transitions", at);
  for (std::size_t i = 0; i < transitions.size(); ++i)
    layer.transitions.push_back(readTransition(transitions[i], layer, c, fmt::format("{}: transition {}", at, i + 1)));

  // Emptied so that a bone may have the same name as a state.
  seen.clear();
  for (const Json& bone : array(j, "mask", at)) {
    if (!bone.is_string() || bone.get_ref<const std::string&>().empty())
      refuse(at, "\"mask\" needs an array of bone names");
    layer.mask.push_back(bone.get<std::string>());
    expectNew(seen, layer.mask.back(), "mask bone", at);
  }
  return layer;
}

}  // namespace

std::shared_ptr<AnimatorController> AssetLoader<AnimatorController>::load(const std::filesystem::path& file,
                                                                          const std::string& path) {
  const std::string where = fmt::format("controller '{}'", path);
  const Json j = parse(file, where);
  expectObject(j, {"skeleton", "parameters", "layers"}, where);
  auto c = std::make_shared<AnimatorController>();
  c->path = path;
  if (member(j, "skeleton")) c->skeleton = text(j, "skeleton", where);

  // Read before the layers, whatever their order in the file, because states and conditions look
  // parameters up in `c` as they are read.
  const Json& parameters = array(j, "parameters", where);
  std::set<std::string> seen;
  for (const Json& p : parameters) {
    c->parameters.push_back(readParameter(p, where + ": parameter"));
    expectNew(seen, c->parameters.back().name, "parameter", where);
  }

  const Json& layers = array(j, "layers", where);
  if (layers.empty()) refuse(where, "has no layers");
  seen.clear();
  for (std::size_t i = 0; i < layers.size(); ++i) {
    // The controller is passed half built: the readers below look only at its parameters, which
    // are complete by now. The index tells readLayer() which layer is the base.
    c->layers.push_back(readLayer(layers[i], i, *c, where + ": layer"));
    expectNew(seen, c->layers.back().name, "layer", where);
  }
  return c;
}

}  // namespace platform
