#pragma once
#include <string>

namespace platform {

class GameObject;

// Parameters that controllers set on a figure's Animator (on the object or its descendants), by
// names set in the scene. An empty name, or a figure without an Animator, sets nothing.
void cueTrigger(const GameObject& figure, const std::string& name);
void cueFloat(const GameObject& figure, const std::string& name, float value);
void cueBool(const GameObject& figure, const std::string& name, bool value);

}  // namespace platform
