/*
 * Turns the built-in player's gestures into input actions for the game and answers what is on
 * screen. Gestures only queue input; it takes effect when `frame`, or a method that runs frames,
 * is called. With `keyboard_` set, taps, touch buttons, sticks and the pointer go to it instead,
 * while `key` still injects directly. `held_` remembers the finger on a stick between calls, and
 * `tap` and `pointer` clear it.
 */
#include "app/autoplay/Driver.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "app/autoplay/KeyboardHands.h"
#include "game/shell/SavedProgress.h"
#include "platform/core/Format.h"
#include "platform/kit/TouchButton.h"
#include "platform/kit/TouchStick.h"
#include "platform/ui/RectTransform.h"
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

// `game_` is declared before `keyboard_`, so the world exists when the hands are built and
// outlives them.
Driver::Driver(const RunOptions& options, std::ostream& traceOut, bool keyboard) : game_(options, traceOut) {
  if (keyboard) keyboard_ = std::make_unique<KeyboardHands>(*this, game_.world());
}

// Defined here because the header only declares `KeyboardHands`, and `unique_ptr` needs the
// complete type to delete it.
Driver::~Driver() = default;

double Driver::now() { return game_.world().time().realtime(); }

void Driver::frame() {
  // Comes before the game's frame so that input it injects is applied in this same frame.
  if (keyboard_) keyboard_->beforeFrame();
  game_.frame();
}

bool Driver::runUntil(const std::function<bool()>& done, double limit) {
  // Rounds up, so a short positive limit still gets a frame: 0.01 s at 60 fps is 0.6, hence 1.
  // `done` is tested only after a frame, so a limit of 0 returns false even if it already holds.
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
  held_.reset();
  if (keyboard_) return keyboard_->tap(path);
  game_.inject(action(InputAction::Kind::Tap, path));
}

void Driver::tapWhenShown(const std::string& path, double limit) {
  // Tests `shown` first because `runUntil` would spend a frame before its first test.
  if (!shown(path) && !runUntil([&] { return shown(path); }, limit))
    throw std::runtime_error(fmt::format("{} was not shown within {} s", path, platform::formatNumber(limit)));
  tap(path);
  frame();
}

void Driver::key(const std::string& name, bool down) { game_.inject(press(InputAction::Kind::Key, name, down)); }

void Driver::holdButton(const std::string& path, bool down) {
  if (!shown(path)) return;
  // The lookup needs no null test: `shown` has just found the object.
  if (const auto* button = game_.world().findPath(path)->getComponent<platform::TouchButton>()) {
    if (keyboard_) return keyboard_->virtualKey(button->key, down);
    game_.inject(press(InputAction::Kind::VirtualKey, button->key, down));
  }
}

void Driver::pointer(const std::string& phase, platform::Vec2 at) {
  // A wrong phase is a caller's mistake and throws a `logic_error` kind, which `playWith` lets
  // through; a position that is not finite throws a `runtime_error`, which it reports. Both are
  // tested before `held_` changes.
  if (phase != "down" && phase != "drag" && phase != "up")
    throw std::invalid_argument("pointer phase '" + phase + "': expected down, drag or up");
  if (!std::isfinite(at.x) || !std::isfinite(at.y))
    throw std::runtime_error(fmt::format("the player's pointer {} came out at ({}, {})", phase, at.x, at.y));
  held_.reset();
  if (keyboard_) return keyboard_->pointer(phase, at);
  InputAction a = action(InputAction::Kind::Pointer, phase);
  a.x = at.x;
  a.y = at.y;
  game_.inject(a);
}

const platform::TouchStick* Driver::shownStick(const std::string& path) const {
  if (!shown(path)) return nullptr;
  const platform::GameObject* object = game_.world().findPath(path);
  const auto* stick = object->getComponent<platform::TouchStick>();
  const auto* rect = object->getComponent<platform::RectTransform>();
  if (!stick || !rect) return nullptr;
  const platform::Rect area = rect->screenRect();
  return area.width > 0 && area.height > 0 ? stick : nullptr;  // a stick shrunk to nothing is gone
}

void Driver::stick(const std::string& path, platform::Vec2 deflection) {
  const platform::TouchStick* control = shownStick(path);
  // A stick that is not shown is passed on as zero deflection, so the hands are told to centre it
  // rather than left with the last push.
  if (keyboard_) return keyboard_->stick(control ? deflection : platform::Vec2(0, 0));
  if (held_ && (held_->path != path || !control)) held_.reset();
  if (!control) return;
  const platform::Vec2 centre = control->gameObject().getComponent<platform::RectTransform>()->screenRect().center();
  // Deflection scales with the radius: centre (200, 150), radius 80 and deflection (0.5, 0) put
  // the finger at (240, 150).
  const platform::Vec2 at = centre + deflection * control->radius;
  const bool release = deflection == platform::Vec2(0, 0);
  if (!held_) {
    if (release) return;
    pointer("down", centre);
    pointer("drag", at);
  } else if (release) {
    // `pointer` has cleared `held_`, so returning here leaves no finger down and the next push
    // starts with a new press.
    pointer("up", at);
    return;
  } else if (at != held_->at) {
    pointer("drag", at);
  }
  // Must come last, since each `pointer` call above clears `held_`.
  held_ = Hold{path, at};
}

bool Driver::shown(const std::string& path) const {
  const platform::GameObject* object = game_.world().findPath(path);
  if (!object || !object->activeInHierarchy()) return false;
  const platform::Vec3 scale = object->transform().lossyScale();
  // Zero on a single axis is enough to count as hidden.
  return scale.x != 0 && scale.y != 0 && scale.z != 0;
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
    // The whole text must be the number: "12" gives 12, but "12/30" uses 2 of 5 characters and
    // gives none. Empty or out-of-range text makes `stoi` throw, which also ends in none.
    if (used == shownText.size()) return value;
  } catch (const std::logic_error&) {
  }
  return std::nullopt;
}

std::optional<float> Driver::sliderValue(const std::string& path) const {
  // Tests only that the object exists, so unlike `text` and `position` this also reads a hidden
  // slider.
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
