#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Settings;

// What one control answers to: physical keys and a gamepad button.
struct KeyBinding {
  // A virtual key of the touch-controls layer ("Space", "F", "2" ...), a direction of the stick
  // ("Up", "Down", "Left", "Right") or "Back" (the back key).
  std::string control;
  std::vector<std::string> keys;
  std::string padButton;  // empty: none
};

// The binding table: which physical keys and pad buttons press which controls. Each binding is a
// flat string setting "bind.<control>" = "<keys>|<pad button>", the keys separated by spaces, e.g.
// "bind.Space" = "Space|A", "bind.Up" = "Up W|". A key or button may serve several controls.
class KeyBindings {
public:
  static constexpr std::string_view kPrefix = "bind.";
  // The name on-screen sticks are bound by: the four directions drive them.
  static constexpr std::string_view kStick = "Stick";

  static bool isControl(std::string_view name);
  static bool isDirection(std::string_view name);
  // Keys: the touch-controls layer's key names, "Up", "Down", "Left", "Right" and "Enter".
  static bool isKey(std::string_view name);
  // "A", "B", "X", "Y", "LeftShoulder", "RightShoulder", "LeftTrigger", "RightTrigger", "Back",
  // "Start", "LeftStick", "RightStick", "DPadUp", "DPadDown", "DPadLeft", "DPadRight".
  static bool isPadButton(std::string_view name);

  // One setting's value; std::invalid_argument naming the setting and what is wrong.
  static KeyBinding parse(std::string_view control, std::string_view value);
  // The setting's value that parses back to `binding`.
  static std::string format(const KeyBinding& binding);

  // Every "bind.<control>" setting, each replaced by the stored string of the same key when there
  // is one. A stored value that does not parse is reported and the setting's default kept; a
  // malformed setting throws std::invalid_argument.
  using StoredValue = std::function<std::optional<std::string>(const std::string& key)>;
  static KeyBindings load(const Settings& settings, const StoredValue& stored,
                          const std::function<void(const std::string&)>& report);

  void set(KeyBinding binding);
  const KeyBinding* find(std::string_view control) const;
  std::vector<const KeyBinding*> boundToKey(std::string_view key) const;
  std::vector<const KeyBinding*> boundToPad(std::string_view button) const;
  const std::vector<KeyBinding>& all() const { return bindings_; }
  // The hint an on-screen control shows: its keys and pad button by the short name pads print on
  // it ("Space | A", "C | LB"); for a stick the first key of each direction ("Up/Left/Down/Right |
  // left stick").
  std::string hint(std::string_view control) const;

private:
  std::vector<KeyBinding> bindings_;
};

}  // namespace platform
