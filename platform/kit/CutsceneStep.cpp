/*
 * Converts cutscene steps between JSON objects and CutsceneStep. Reading finds the action first,
 * because the action decides which other keys are allowed and which key holds the target's path.
 * Writing gives back the same form, with only the keys that suit the action.
 */
#include "platform/kit/CutsceneStep.h"

#include <array>
#include <utility>

namespace platform {

namespace {

using Action = CutsceneStep::Action;

// Both directions use this table: actionOf looks for these keys in the JSON and actionKey turns an
// action back into its key.
constexpr std::array<std::pair<const char*, Action>, 4> kActions{
    {{"show", Action::Show}, {"hide", Action::Hide}, {"play", Action::Play}, {"move", Action::Move}}};

const char* actionKey(Action action) {
  for (const auto& [key, a] : kActions)
    if (a == action) return key;
  return "";
}

// The keys a step of this action may hold besides "at" and its action key.
bool allowed(Action action, const std::string& key) {
  if (action == Action::Play) return key == "state";
  if (action == Action::Move) return key == "position" || key == "rotation" || key == "duration";
  return false;
}

// Goes through the whole table even after a match, so that a step with two actions is refused
// rather than read as the first one.
Action actionOf(const Json& j) {
  const char* found = nullptr;
  Action action = Action::Show;
  for (const auto& [key, a] : kActions) {
    if (!j.contains(key)) continue;
    if (found) throw FieldError(std::string("a step takes one action, not both \"") + found + "\" and \"" + key + "\"");
    found = key;
    action = a;
  }
  if (!found) throw FieldError("a step needs one of \"show\", \"hide\", \"play\" or \"move\"");
  return action;
}

}  // namespace

void Codec<CutsceneStep>::read(CutsceneStep& v, const Json& j, FieldReader& r) {
  codec::expect(j.is_object(), "a step object");
  // Clears what the step held before, so a key left out of the JSON ends up at its default and not
  // at an old value.
  v = CutsceneStep{};
  v.action = actionOf(j);
  // A misspelt or misplaced key is an error: {"at": 0, "show": "Runner", "duration": 2} is
  // refused, since only a move takes a duration.
  for (const auto& item : j.items())
    if (item.key() != "at" && item.key() != actionKey(v.action) && !allowed(v.action, item.key()))
      throw FieldError("a \"" + std::string(actionKey(v.action)) + "\" step takes no \"" + item.key() + "\"");
  codec::expect(j.contains("at"), "a step time \"at\"");
  v.at = codec::number(j["at"]);
  codec::expect(j[actionKey(v.action)].is_string(), "the path of the step's object");
  Codec<Ref<GameObject>>::read(v.target, j[actionKey(v.action)], r);
  if (v.action == Action::Play) {
    codec::expect(j.contains("state") && j["state"].is_string(), "the animation \"state\" to play");
    v.state = j["state"].get<std::string>();
  }
  // No test of the action is needed here, as the key check above lets these three through for a
  // move only.
  if (j.contains("position")) v.position = codec::vec3(j["position"]);
  if (j.contains("rotation")) v.rotation = codec::vec3(j["rotation"]);
  if (j.contains("duration")) v.duration = codec::number(j["duration"]);
}

Json Codec<CutsceneStep>::write(const CutsceneStep& v) {
  Json out = {{"at", v.at}, {actionKey(v.action), Codec<Ref<GameObject>>::write(v.target)}};
  if (v.action == Action::Play) out["state"] = v.state;
  if (v.action != Action::Move) return out;
  if (v.position) out["position"] = Codec<Vec3>::write(*v.position);
  if (v.rotation) out["rotation"] = Codec<Vec3>::write(*v.rotation);
  // Written even when it is 0, while a position or rotation that is not set is left out and so
  // stays unset when read back.
  out["duration"] = v.duration;
  return out;
}

}  // namespace platform
