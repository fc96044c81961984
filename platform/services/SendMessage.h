#pragma once
#include <string_view>

namespace platform {

class GameObject;

// Calls the bound method `message` (one without an argument) on every component of `receiver`
// that has one; components without it are left alone. A fault stops only that component's call.
// Each message is traced as "message <name>".
void sendMessage(GameObject& receiver, std::string_view message);

}  // namespace platform
