#pragma once
#include <string>

// What the fight tests script and look for: the level outcome's trace lines and input script lines.
namespace fight_script {

inline const std::string kComplete = "call levelFail_CompleteStatusEvent true";
inline const std::string kFailed = "call levelFail_CompleteStatusEvent false";

// One input script line: `action` (JSON members) at real second `at`.
inline std::string line(double at, const std::string& action) {
  return "{\"at\":" + std::to_string(at) + "," + action + "}\n";
}

}  // namespace fight_script
