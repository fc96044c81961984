/*
 * Parses, stores and looks up the table that maps controls to keys and pad buttons. load() runs
 * each setting through parse() and puts the result in with set(), which keeps one binding per
 * control. Input code can then search the table by key or pad button, and on-screen controls ask
 * it for a hint text.
 */
#include "platform/kit/KeyBindings.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <stdexcept>

#include "platform/device/Settings.h"
#include "platform/input/Input.h"

namespace platform {

namespace {

// In the order a hint names them, as W A S D lie on a keyboard.
constexpr std::array<std::string_view, 4> kDirections{"Up", "Left", "Down", "Right"};
// Names are compared exactly, so "dpadup" is no pad button.
constexpr std::array<std::string_view, 16> kPadButtons{
    "A",     "B",         "X",          "Y",      "LeftShoulder", "RightShoulder", "LeftTrigger", "RightTrigger",
    "Back",  "Start",     "LeftStick",  "RightStick", "DPadUp",   "DPadDown",      "DPadLeft",    "DPadRight"};

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The short names a pad's labels use, so that a hint fits over its control.
std::string shortPadName(const std::string& button) {
  static const std::array<std::pair<std::string_view, std::string_view>, 6> kShort{{{"LeftShoulder", "LB"},
                                                                                   {"RightShoulder", "RB"},
                                                                                   {"LeftTrigger", "LT"},
                                                                                   {"RightTrigger", "RT"},
                                                                                   {"LeftStick", "LS"},
                                                                                   {"RightStick", "RS"}}};
  for (const auto& [name, label] : kShort)
    if (name == button) return std::string(label);
  return button;
}

// The separator goes in front of a part once there is text before it, so "Up" and "W" with "/"
// give "Up/W" and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& parts, std::string_view between) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : std::string(between)) + p;
  return out;
}

}  // namespace

bool KeyBindings::isDirection(std::string_view name) { return among(kDirections, name); }

// "Back" is named here and "Enter" in isKey, so the names that can be bound and the names that can
// be pressed are not the same set.
bool KeyBindings::isControl(std::string_view name) {
  return Input::isKeyName(name) || isDirection(name) || name == "Back";
}

bool KeyBindings::isKey(std::string_view name) {
  return Input::isKeyName(name) || isDirection(name) || name == "Enter";
}

bool KeyBindings::isPadButton(std::string_view name) { return among(kPadButtons, name); }

KeyBinding KeyBindings::parse(std::string_view control, std::string_view value) {
  // Throws on every call, so the code after a failed check can rely on what was checked. The
  // message holds the full setting and its value.
  auto fail = [&](const std::string& what) {
    throw std::invalid_argument(fmt::format("binding {}{} = \"{}\": {}", kPrefix, control, value, what));
  };
  if (!isControl(control)) fail("no such control (a virtual key, Up, Down, Left, Right or Back)");
  const std::size_t bar = value.find('|');
  // Exactly one bar is required, even when one side is empty: "Up W|" is valid, while "Up W" and
  // "Up|W|A" are refused.
  if (bar == std::string_view::npos || value.find('|', bar + 1) != std::string_view::npos)
    fail("expected \"<keys>|<pad button>\"");
  KeyBinding b{std::string(control), {}, {}};
  // Reading by words skips extra spaces, so "  Up   W " gives the two keys "Up" and "W", and a
  // blank side gives none.
  std::istringstream keys{std::string(value.substr(0, bar))};
  for (std::string key; keys >> key;) {
    if (!isKey(key)) fail(fmt::format("unknown key \"{}\"", key));
    b.keys.push_back(key);
  }
  std::istringstream pad{std::string(value.substr(bar + 1))};
  std::string extra;
  // An empty side leaves both strings empty, which means no pad button. A second word lands in
  // `extra` and is refused.
  pad >> b.padButton >> extra;
  if (!extra.empty()) fail("more than one pad button");
  if (!b.padButton.empty() && !isPadButton(b.padButton)) fail(fmt::format("unknown pad button \"{}\"", b.padButton));
  // Either side may be empty but not both, so a control cannot be unbound by storing "|".
  if (b.keys.empty() && b.padButton.empty()) fail("neither a key nor a pad button");
  return b;
}

// The bar is written even without a pad button, because parse() demands it: the keys Up and W
// alone give "Up W|".
std::string KeyBindings::format(const KeyBinding& binding) { return joined(binding.keys, " ") + "|" + binding.padButton; }

KeyBindings KeyBindings::load(const Settings& settings, const StoredValue& stored,
                              const std::function<void(const std::string&)>& report) {
  KeyBindings table;
  for (const std::string& key : settings.keysStartingWith(kPrefix)) {
    const std::string control = key.substr(kPrefix.size());
    // The setting is parsed outside the try and before the stored value is looked at, so a
    // malformed setting throws out of load() even if a good stored value would have replaced it.
    KeyBinding binding = parse(control, settings.get(key));
    if (std::optional<std::string> own = stored(key)) {
      try {
        // The assignment happens only once parse() has returned, so a stored value that throws
        // leaves the default in `binding`.
        binding = parse(control, *own);
      } catch (const std::invalid_argument& e) {
        report(fmt::format("stored {}; keeping \"{}\"", e.what(), settings.get(key)));
      }
    }
    table.set(std::move(binding));
  }
  return table;
}

// A control that is already in the table is replaced in place, which keeps its position and leaves
// the others alone. Adding a new one can move the whole vector, so pointers from find(),
// boundToKey() and boundToPad() must not be kept across a call.
void KeyBindings::set(KeyBinding binding) {
  auto same = [&](const KeyBinding& b) { return b.control == binding.control; };
  if (auto it = std::find_if(bindings_.begin(), bindings_.end(), same); it != bindings_.end())
    *it = std::move(binding);
  else
    bindings_.push_back(std::move(binding));
}

// Returns null for a control that is not in the table, as when no setting names it.
const KeyBinding* KeyBindings::find(std::string_view control) const {
  for (const KeyBinding& b : bindings_)
    if (b.control == control) return &b;
  return nullptr;
}

// Gives the bindings in table order, and an empty list for a key that nothing uses.
std::vector<const KeyBinding*> KeyBindings::boundToKey(std::string_view key) const {
  std::vector<const KeyBinding*> out;
  for (const KeyBinding& b : bindings_)
    if (std::find(b.keys.begin(), b.keys.end(), key) != b.keys.end()) out.push_back(&b);
  return out;
}

// An empty name would match every binding without a pad button, so callers should pass a real one.
std::vector<const KeyBinding*> KeyBindings::boundToPad(std::string_view button) const {
  std::vector<const KeyBinding*> out;
  for (const KeyBinding& b : bindings_)
    if (b.padButton == button) out.push_back(&b);
  return out;
}

std::string KeyBindings::hint(std::string_view control) const {
  if (control == kStick) {
    std::vector<std::string> firsts;
    // Takes only the first key of a direction: "Up W|" adds "Up" and not "W". A direction that is
    // unbound or has no keys is passed over, so the hint can name fewer than four.
    for (std::string_view d : kDirections)
      if (const KeyBinding* b = find(d); b && !b->keys.empty()) firsts.push_back(b->keys.front());
    return joined(firsts, "/") + " | left stick";
  }
  const KeyBinding* b = find(control);
  // A valid control without a binding gets an empty hint, not an error.
  if (!b) return "";
  std::string keys = joined(b->keys, "/");
  if (b->padButton.empty()) return keys;
  const std::string pad = shortPadName(b->padButton);
  // The bar appears only between two filled sides: the key C with LeftShoulder gives "C | LB", and
  // LeftShoulder alone gives "LB".
  return keys.empty() ? pad : keys + " | " + pad;
}

}  // namespace platform
