#include "app/autoplay/KeyboardHands.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/autoplay/Driver.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kit/BindingInput.h"
#include "platform/kit/BoundControl.h"
#include "platform/ui/Focus.h"
#include "platform/ui/RectTransform.h"

namespace app::autoplayer {

namespace {

using platform::Vec2;

// More arrow presses than any screen's buttons need to reach one from another.
constexpr int kMostFocusSteps = 24;

Vec2 centreOf(const platform::GameObject& o) {
  return o.getComponent<platform::RectTransform>()->screenRect().center();
}

// A thumb taps a key for whole spans of this many frames: a physics step may take two frames, so a
// key held for one frame at a time could be missed or seen every time.
constexpr int kTapFrames = 4;

// -1, 0 or 1 for the coming span, carrying what it leaves of `owed` (in frames of full push)
// over to the next.
float modulate(float push, float& owed) {
  owed += push * kTapFrames;
  constexpr float kHalf = kTapFrames / 2.0f;
  const float step = owed >= kHalf ? 1.0f : owed <= -kHalf ? -1.0f : 0.0f;
  owed -= step * kTapFrames;
  return step;
}

}  // namespace

std::string KeyboardHands::keyFor(const std::string& control) const {
  const platform::KeyBinding* b = world_.get<platform::BindingInput>().bindings().find(control);
  if (!b || b->keys.empty()) return "";
  if (platform::KeyBindings::isDirection(control))
    for (const std::string& key : b->keys)
      if (!platform::KeyBindings::isDirection(key)) return key;
  return b->keys.front();
}

void KeyboardHands::hold(const std::string& key, bool down) {
  if (key.empty() || down == held_.contains(key)) return;
  d_.key(key, down);
  if (down)
    held_.insert(key);
  else
    held_.erase(key);
}

void KeyboardHands::press(const std::string& key) {
  hold(key, true);
  hold(key, false);
}

void KeyboardHands::tap(const std::string& path) {
  const platform::GameObject* target = world_.findPath(path);
  if (!target) return;
  if (const auto* control = target->getComponent<platform::BoundControl>()) return press(keyFor(control->binding));
  if (walkFocusTo(*target)) press("Enter");
}

// Steps the focus toward `target` along the wider gap first, the other way when a step does not
// move it or comes back to a button already passed; whether it got there.
bool KeyboardHands::walkFocusTo(const platform::GameObject& target) {
  const auto& focus = world_.get<platform::Focus>();
  const auto& bindings = world_.get<platform::BindingInput>();
  bool crosswise = false;
  std::set<const platform::GameObject*> seen;
  for (int step = 0; step < kMostFocusSteps; ++step) {
    const platform::GameObject* from = focus.focused();
    if (from == &target) return true;
    if (!from || !bindings.arrowsMoveFocus()) return false;
    if (!seen.insert(from).second) crosswise = !crosswise;
    const Vec2 gap = centreOf(target) - centreOf(*from);
    const bool sideways = (std::abs(gap.x) > std::abs(gap.y)) != crosswise;
    press(sideways ? (gap.x > 0 ? "Right" : "Left") : (gap.y > 0 ? "Up" : "Down"));
    d_.frame();
    crosswise = focus.focused() == from && !crosswise;
  }
  return false;
}

void KeyboardHands::virtualKey(const std::string& control, bool down) { hold(keyFor(control), down); }

void KeyboardHands::stick(Vec2 push) {
  push_ = glm::clamp(push, Vec2(-1, -1), Vec2(1, 1));
  if (push_ == Vec2(0, 0)) owed_ = {0, 0};
}

void KeyboardHands::pointer(const std::string& phase, Vec2 at) {
  const platform::BoundControl* stick =
      world_.get<platform::BindingInput>().shownControl(platform::KeyBindings::kStick);
  if (phase == "up" || !stick) {
    push_ = owed_ = {0, 0};
    return;
  }
  const platform::Rect r = stick->gameObject().getComponent<platform::RectTransform>()->screenRect();
  push_ = glm::clamp((at - r.center()) / (Vec2(r.width, r.height) * 0.5f), Vec2(-1, -1), Vec2(1, 1));
}

void KeyboardHands::beforeFrame() {
  if (frames_++ % kTapFrames != 0) return;
  const float x = modulate(push_.x, owed_.x), y = modulate(push_.y, owed_.y);
  const std::pair<const char*, bool> wanted[] = {{"Right", x > 0}, {"Left", x < 0}, {"Up", y > 0}, {"Down", y < 0}};
  for (auto [direction, on] : wanted)
    if (!on) hold(keyFor(direction), false);
  for (auto [direction, on] : wanted)
    if (on) hold(keyFor(direction), true);
}

}  // namespace app::autoplayer
