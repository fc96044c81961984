#include "app/autoplay/Driver.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "app/autoplay/KeyboardHands.h"
#include "game/shell/SavedProgress.h"
#include "platform/core/Format.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace app::autoplayer {

namespace {

InputAction action(InputAction::Kind kind, std::string target) {
  InputAction a;
  a.kind = kind;
  a.target = std::move(target);
  return a;
}

InputAction press(InputAction::Kind kind, const std::string& name, bool down) {
  InputAction a = action(kind, name);
  a.press = down;
  return a;
}

}  // namespace

Driver::Driver(const RunOptions& options, std::ostream& traceOut, bool keyboard) : game_(options, traceOut) {
  if (keyboard) keyboard_ = std::make_unique<KeyboardHands>(*this, game_.world());
}

Driver::~Driver() = default;

double Driver::now() { return game_.world().time().realtime(); }

void Driver::frame() {
  if (keyboard_) keyboard_->beforeFrame();
  game_.frame();
}

bool Driver::runUntil(const std::function<bool()>& done, double limit) {
  const auto frames = static_cast<long>(std::ceil(limit * game_.world().time().fps()));
  for (long i = 0; i < frames; ++i) {
    frame();
    if (done()) return true;
  }
  return false;
}

void Driver::runFor(double seconds) {
  runUntil([] { return false; }, seconds);
}

void Driver::tap(const std::string& path) {
  if (keyboard_) return keyboard_->tap(path);
  game_.inject(action(InputAction::Kind::Tap, path));
}

void Driver::tapWhenShown(const std::string& path, double limit) {
  if (!shown(path) && !runUntil([&] { return shown(path); }, limit))
    throw std::runtime_error(fmt::format("{} was not shown within {} s", path, platform::formatNumber(limit)));
  tap(path);
  frame();
}

void Driver::key(const std::string& name, bool down) { game_.inject(press(InputAction::Kind::Key, name, down)); }

void Driver::virtualKey(const std::string& name, bool down) {
  if (keyboard_) return keyboard_->virtualKey(name, down);
  game_.inject(press(InputAction::Kind::VirtualKey, name, down));
}

void Driver::axis(const std::string& name, float value) {
  if (!std::isfinite(value)) throw std::runtime_error(fmt::format("the player's {} axis came out as {}", name, value));
  if (keyboard_) return keyboard_->axis(name, value);
  InputAction a = action(InputAction::Kind::Axis, name);
  a.value = value;
  game_.inject(a);
}

void Driver::pointer(const std::string& phase, platform::Vec2 at) {
  if (phase != "down" && phase != "drag" && phase != "up")
    throw std::invalid_argument("pointer phase '" + phase + "': expected down, drag or up");
  if (!std::isfinite(at.x) || !std::isfinite(at.y))
    throw std::runtime_error(fmt::format("the player's pointer {} came out at ({}, {})", phase, at.x, at.y));
  if (keyboard_) return keyboard_->pointer(phase, at);
  InputAction a = action(InputAction::Kind::Pointer, phase);
  a.x = at.x;
  a.y = at.y;
  game_.inject(a);
}

bool Driver::shown(const std::string& path) const {
  const platform::GameObject* object = game_.world().findPath(path);
  return object && object->activeInHierarchy();
}

std::string Driver::text(const std::string& path) const {
  if (!shown(path)) return "";
  const auto* label = game_.world().findPath(path)->getComponent<platform::Text>();
  return label ? label->text() : "";
}

std::optional<int> Driver::number(const std::string& path) const {
  const std::string shownText = text(path);
  std::size_t used = 0;
  try {
    int value = std::stoi(shownText, &used);
    if (used == shownText.size()) return value;
  } catch (const std::logic_error&) {
  }
  return std::nullopt;
}

std::optional<float> Driver::sliderValue(const std::string& path) const {
  const platform::GameObject* object = game_.world().findPath(path);
  const auto* slider = object ? object->getComponent<platform::Slider>() : nullptr;
  if (!slider) return std::nullopt;
  return slider->value();
}

std::optional<platform::Vec3> Driver::position(const std::string& path) const {
  if (!shown(path)) return std::nullopt;
  const platform::Vec3 at = game_.world().findPath(path)->transform().position();
  // What the player steers by must be a place it can aim at.
  if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z))
    throw std::runtime_error(fmt::format("{} is at ({}, {}, {}), no place to play towards", path, at.x, at.y, at.z));
  return at;
}

int Driver::reportedCoins() const { return SavedProgress::of(game_.world()).totalCoinsEarned(); }

int Driver::reportedUnlocked() const { return SavedProgress::of(game_.world()).totalLevelsUnlocked(); }

}  // namespace app::autoplayer
