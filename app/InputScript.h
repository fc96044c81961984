#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Game.h"

namespace app {

// One line of an input file: at a real time, one action. A recorded session also holds its seed,
// a copy of its starting store and one frame line a frame with that frame's real time step, in order.
struct InputAction {
  enum class Kind { Tap, Key, Axis, VirtualKey, Pad, Pointer, Device, Ads, Call, Activate, Set, Focus, Seed, Store, Frame };
  int line = 0;
  double at = 0;
  Kind kind = Kind::Tap;
  std::string target;  // tap / call / activate / set: object path; key / vkey / pad / axis: name; pointer: down|drag|up
  bool press = true;   // key / vkey / pad; activate: the active flag; focus: gained
  float value = 0;     // axis
  float x = 0, y = 0;  // pointer
  std::string component, method;  // call; set: the component type
  std::string field;              // set
  nlohmann::json arg;             // call (null when absent); set: the value; device, ads: the facts
  std::vector<Preset> store;      // store: every entry
  std::uint32_t seed = 0;         // seed
  std::int64_t frame = 0;         // frame: its number
  double step = 0;                // frame: its real time step
};

// An input file that cannot be run; the message names the line.
class InputScriptError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Reads an input file: one JSON object a line, each with "at" and one action. Every line is
// checked before the run starts.
std::vector<InputAction> readInputScript(const std::filesystem::path& file);
std::vector<InputAction> parseInputScript(const std::string& text, const std::string& name);
// The action as one line of an input file (without the newline), read back exactly: numbers are
// written in their shortest round-trip form.
std::string formatAction(const InputAction& action);

}  // namespace app
