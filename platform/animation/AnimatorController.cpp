/*
 * Looks up states and parameters by name through one shared search, and spells out parameter kinds
 * for messages.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>

namespace platform {

namespace {
template <class List>
int indexByName(const List& list, std::string_view name) {
  // The search is linear and the first match wins, so a later entry of the same name would stay
  // hidden.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.name == name; });
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}
}  // namespace

const char* parameterKindName(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::Float: return "float";
    case ParameterKind::Bool: return "bool";
    case ParameterKind::Trigger: return "trigger";
  }
  return "?";
}

int AnimatorLayer::findState(std::string_view stateName) const { return indexByName(states, stateName); }

int AnimatorController::findParameter(std::string_view name) const { return indexByName(parameters, name); }

}  // namespace platform
