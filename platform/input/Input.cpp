/*
 * Keeps the state of keys, virtual keys, axes and one pointer between frames. Names resolve to
 * array slots through keyIndex and axisIndex, so real and virtual keys share one numbering and the
 * same query and slot code. Whatever feeds the input writes during a frame, and beginFrame then
 * clears the edges and the drag, while held states, axes and the pointer position carry over.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

constexpr std::array<std::string_view, 4> kNamedKeys{"Escape", "Space", "Slash", "RightShift"};
constexpr std::size_t kLetters = 26;
constexpr std::size_t kDigits = 10;
static_assert(kNamedKeys.size() + kLetters + kDigits == Input::kKeyCount);

constexpr std::array<std::string_view, 2> kAxes{"Vertical", "Horizontal"};

// Keys are numbered: the named keys, then "A".."Z", then "0".."9".
std::optional<std::size_t> keyIndex(std::string_view name) {
  auto named = std::find(kNamedKeys.begin(), kNamedKeys.end(), name);
  if (named != kNamedKeys.end()) return static_cast<std::size_t>(named - kNamedKeys.begin());
  if (name.size() != 1) return std::nullopt;
  char c = name.front();
  if (c >= 'A' && c <= 'Z') return kNamedKeys.size() + static_cast<std::size_t>(c - 'A');
  // With 4 named keys, "A" is 4, "Z" is 29, "0" is 30 and "9" is 39, the last of the 40 slots.
  if (c >= '0' && c <= '9') return kNamedKeys.size() + kLetters + static_cast<std::size_t>(c - '0');
  return std::nullopt;
}

std::optional<std::size_t> axisIndex(std::string_view name) {
  auto it = std::find(kAxes.begin(), kAxes.end(), name);
  if (it == kAxes.end()) return std::nullopt;
  return static_cast<std::size_t>(it - kAxes.begin());
}

}  // namespace

bool Input::isKeyName(std::string_view name) { return keyIndex(name).has_value(); }

bool Input::isAxisName(std::string_view name) { return axisIndex(name).has_value(); }

bool Input::query(const Keys& keys, std::string_view name, bool (PressState::*what)() const) {
  std::optional<std::size_t> i = keyIndex(name);
  return i && (keys[*i].*what)();
}

PressState& Input::slot(Keys& keys, std::string_view name) {
  std::optional<std::size_t> i = keyIndex(name);
  if (!i) throw std::invalid_argument("unknown key \"" + std::string(name) + "\"");
  return keys[*i];
}

float Input::axis(std::string_view name) const {
  std::optional<std::size_t> i = axisIndex(name);
  return i ? axes_[*i] : 0.0f;
}

void Input::setAxis(std::string_view name, float value) {
  std::optional<std::size_t> i = axisIndex(name);
  if (!i) throw std::invalid_argument("unknown axis \"" + std::string(name) + "\"");
  // NaN compares false with both bounds, so the clamp below would let it through.
  if (std::isnan(value)) throw std::invalid_argument("axis \"" + std::string(name) + "\" set to NaN");
  axes_[*i] = std::clamp(value, -1.0f, 1.0f);
}

void Input::pointerDown(Vec2 position) {
  pointerPosition_ = position;
  pointer_.press();
}

void Input::pointerMove(Vec2 position) {
  // Measured against the old position, so this must come before it is overwritten. pointerDown
  // sets the position without adding, so the jump to a new press point is no drag.
  if (pointer_.held()) pointerAxisX_ += position.x - pointerPosition_.x;
  pointerPosition_ = position;
}

void Input::pointerUp(Vec2 position) {
  // The move comes while the pointer is still held; after the release its last stretch would not
  // count as drag.
  pointerMove(position);
  pointer_.release();
}

void Input::beginFrame() {
  for (PressState& k : keys_) k.clearEdges();
  for (PressState& k : virtualKeys_) k.clearEdges();
  pointer_.clearEdges();
  pointerAxisX_ = 0;
}

}  // namespace platform
