/*
 * Merges two key sources of Input, physical and virtual, so that callers need not ask both.
 */
#include "platform/kit/ControlKeys.h"

#include "platform/input/Input.h"

namespace platform {

bool keyWentDown(const Input& input, std::string_view key) { return input.wentDown(key) || input.virtualWentDown(key); }

bool keyHeld(const Input& input, std::string_view key) { return input.held(key) || input.virtualHeld(key); }

}  // namespace platform
