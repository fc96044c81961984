#include <algorithm>
#include <fmt/format.h>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/animation/AnimatorController.h"
#include "platform/core/JsonFile.h"

namespace platform {

namespace {

using Json = nlohmann::json;

[[noreturn]] void refuse(const std::string& where, const std::string& what) { throw AssetError(where + ": " + what); }

// An object holding only `keys`: a misspelt key is refused rather than silently ignored.
void expectObject(const Json& j, std::initializer_list<std::string_view> keys, const std::string& where) {
  if (!j.is_object()) refuse(where, "not an object");
  for (const auto& item : j.items())
    if (std::find(keys.begin(), keys.end(), item.key()) == keys.end())
      refuse(where, fmt::format("unknown key \"{}\"", item.key()));
}

const Json* member(const Json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

std::string text(const Json& j, const char* key, const std::string& where) {
  const Json* v = member(j, key);
  if (!v || !v->is_string() || v->get_ref<const std::string&>().empty())
    refuse(where, fmt::format("needs a non-empty string \"{}\"", key));
  return v->get<std::string>();
}

float number(const Json& j, const char* key, float fallback, const std::string& where) {
  const Json* v = member(j, key);
  if (!v) return fallback;
  if (!v->is_number()) refuse(where, fmt::format("\"{}\" is not a number", key));
  return v->get<float>();
}

bool flag(const Json& j, const char* key, bool fallback, const std::string& where) {
  const Json* v = member(j, key);
  if (!v) return fallback;
  if (!v->is_boolean()) refuse(where, fmt::format("\"{}\" is not true or false", key));
  return v->get<bool>();
}

const Json& array(const Json& j, const char* key, const std::string& where) {
  static const Json empty = Json::array();
  const Json* v = member(j, key);
  if (!v) return empty;
  if (!v->is_array()) refuse(where, fmt::format("\"{}\" is not an array", key));
  return *v;
}

// Names must be unique within their list, as everything refers to them by name.
void expectNew(std::set<std::string>& seen, const std::string& name, const std::string& what,
               const std::string& where) {
  if (!seen.insert(name).second) refuse(where, fmt::format("duplicate {} '{}'", what, name));
}

AnimatorParameter readParameter(const Json& j, const std::string& where) {
  expectObject(j, {"name", "kind", "default"}, where);
  AnimatorParameter p;
  p.name = text(j, "name", where);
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

// The parameter named by `key`, which must be of `kind`.
int parameterOf(const Json& j, const char* key, ParameterKind kind, const AnimatorController& c,
                const std::string& where) {
  const std::string name = text(j, key, where);
  const int index = c.findParameter(name);
  if (index < 0) refuse(where, fmt::format("unknown parameter '{}'", name));
  const ParameterKind actual = c.parameters[index].kind;
  if (actual != kind)
    refuse(where, fmt::format("parameter '{}' is a {}, not a {}", name, parameterKindName(actual), parameterKindName(kind)));
  return index;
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
  const bool fromAny = from && from->is_string() && from->get<std::string>() == "any";
  t.from = fromAny ? AnimatorTransition::kAnyState : stateOf(j, "from", layer, where);
  t.to = stateOf(j, "to", layer, where);
  const Json& conditions = array(j, "conditions", where);
  for (std::size_t i = 0; i < conditions.size(); ++i)
    t.conditions.push_back(readCondition(conditions[i], c, fmt::format("{}: condition {}", where, i + 1)));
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

AnimatorState readState(const Json& j, const AnimatorController& c, const std::string& where) {
  expectObject(j, {"name", "length", "loop", "speed", "speedParameter"}, where);
  AnimatorState s;
  s.name = text(j, "name", where);
  const std::string at = fmt::format("{} '{}'", where, s.name);
  if (s.name == "any") refuse(at, "'any' names every state in a transition and cannot name one state");
  if (!member(j, "length")) refuse(at, "needs a \"length\" in seconds");
  s.length = number(j, "length", 0, at);
  if (s.length <= 0) refuse(at, "\"length\" is not positive");
  s.loop = flag(j, "loop", false, at);
  s.speed = number(j, "speed", 1, at);
  if (member(j, "speedParameter")) s.speedParameter = parameterOf(j, "speedParameter", ParameterKind::Float, c, at);
  return s;
}

AnimatorLayer readLayer(const Json& j, std::size_t index, const AnimatorController& c, const std::string& where) {
  expectObject(j, {"name", "weight", "states", "default", "transitions"}, where);
  AnimatorLayer layer;
  layer.name = text(j, "name", where);
  const std::string at = fmt::format("{} '{}'", where, layer.name);
  layer.weight = number(j, "weight", 1, at);
  if (index == 0 && layer.weight != 1) refuse(at, "the base layer's weight is always 1");
  if (layer.weight < 0 || layer.weight > 1) refuse(at, "\"weight\" is outside 0..1");

  const Json& states = array(j, "states", at);
  if (states.empty()) refuse(at, "has no states");
  std::set<std::string> seen;
  for (const Json& s : states) {
    layer.states.push_back(readState(s, c, at + ": state"));
    expectNew(seen, layer.states.back().name, "state", at);
  }
  layer.defaultState = member(j, "default") ? stateOf(j, "default", layer, at) : 0;

  const Json& transitions = array(j, "transitions", at);
  for (std::size_t i = 0; i < transitions.size(); ++i)
    layer.transitions.push_back(readTransition(transitions[i], layer, c, fmt::format("{}: transition {}", at, i + 1)));
  return layer;
}

Json parse(const std::filesystem::path& file, const std::string& where) {
  try {
    return readJsonFile(file, where);
  } catch (const JsonError& e) {
    throw AssetError(e.what());
  }
}

}  // namespace

std::shared_ptr<AnimatorController> AssetLoader<AnimatorController>::load(const std::filesystem::path& file,
                                                                          const std::string& path) {
  const std::string where = fmt::format("controller '{}'", path);
  const Json j = parse(file, where);
  expectObject(j, {"parameters", "layers"}, where);
  auto c = std::make_shared<AnimatorController>();
  c->path = path;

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
    c->layers.push_back(readLayer(layers[i], i, *c, where + ": layer"));
    expectNew(seen, c->layers.back().name, "layer", where);
  }
  return c;
}

}  // namespace platform
