#pragma once
#include <string_view>

namespace platform {

class Input;

// A control key pressed on the keyboard or on the touch-controls layer: either counts.
bool keyWentDown(const Input& input, std::string_view key);
bool keyHeld(const Input& input, std::string_view key);

}  // namespace platform
