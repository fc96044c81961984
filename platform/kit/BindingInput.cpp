/*
 * Turns physical keys, pad buttons and the pad's stick into control presses, focus moves or plain
 * key input. A press enters through physical, gets a route from routeFor and keeps it in held_
 * until its release, so a screen that changes in between cannot send the two different ways. Bound
 * controls go on to pressControl, which counts holders and acts on the first press and the last
 * release; directions then feed driveStick, the others the back key or pressVirtual. Those two
 * remember the object a finger went down on, so that the finger is lifted from the same one.
 */
#include "platform/kit/BindingInput.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kit/BoundControl.h"
#include "platform/kit/TouchStick.h"
#include "platform/ui/Focus.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace platform {

namespace {

bool isArrow(std::string_view name) { return KeyBindings::isDirection(name); }
bool isDPad(std::string_view name) { return name.starts_with("DPad"); }

// "DPadUp" -> "Up".
std::string_view directionOf(std::string_view name) { return isDPad(name) ? name.substr(4) : name; }

FocusDirection focusDirection(std::string_view d) {
  if (d == "Up") return FocusDirection::Up;
  if (d == "Down") return FocusDirection::Down;
  if (d == "Left") return FocusDirection::Left;
  return FocusDirection::Right;
}

Rect rectOf(const GameObject& o) { return o.getComponent<RectTransform>()->screenRect(); }

// A finger pushes a stick control to just inside its rectangle's edge, which is half-open.
constexpr float kStickReach = 0.98f;

}  // namespace

void BindingInput::trace(std::string_view kind, std::string_view name, bool down) const {
  world_.trace().emit("input", fmt::format("{} {} {}", kind, name, down ? "press" : "release"));
}

bool BindingInput::arrowsMoveFocus() const { return shownControl(KeyBindings::kStick) == nullptr; }

BoundControl* BindingInput::shownControl(std::string_view binding) const {
  const Ui& ui = world_.get<Ui>();
  for (BoundControl* c : controls_)
    if (c->binding == binding && ui.reaches(c->gameObject())) return c;
  return nullptr;
}

void BindingInput::join(BoundControl& control) { controls_.push_back(&control); }

void BindingInput::leave(BoundControl& control) { std::erase(controls_, &control); }

BindingInput::Route BindingInput::routeFor(Source source, std::string_view name) const {
  const bool select = source == Source::Key ? name == "Enter" : name == "A";
  const bool move = source == Source::Key ? isArrow(name) : isDPad(name);
  auto bound = source == Source::Key ? bindings_.boundToKey(name) : bindings_.boundToPad(name);
  auto controlShown = [this](const KeyBinding* b) { return shownControl(b->control) != nullptr; };
  if (std::any_of(bound.begin(), bound.end(), controlShown)) return Route::Bindings;
  // Focus comes before the bindings: with no stick shown, an arrow bound to a direction moves the
  // focus and leaves the axes alone.
  if ((select || move) && arrowsMoveFocus()) return Route::Focus;
  if (!bound.empty()) return Route::Bindings;
  // Only unbound names get here, or Enter and A while a stick is shown; those two still press the
  // focused button.
  return select ? Route::Focus : Route::Plain;
}

void BindingInput::physical(Source source, std::string_view name, bool down) {
  const bool known = source == Source::Key ? KeyBindings::isKey(name) : KeyBindings::isPadButton(name);
  if (!known)
    throw std::invalid_argument(fmt::format("unknown {} \"{}\"", source == Source::Key ? "key" : "pad button", name));
  // The prefix keeps the pad's "A" and the letter key "A" apart in held_.
  const std::string id = (source == Source::Pad ? "Pad" : "") + std::string(name);
  auto held = held_.find(id);
  if (down == (held != held_.end())) return;
  const Route route = !down ? held->second : capture_ ? Route::Captured : routeFor(source, name);
  if (down)
    held_.emplace(id, route);
  else
    held_.erase(held);
  const char* kind = source == Source::Key ? "key" : "pad";
  if (route == Route::Captured) {
    trace(kind, name, down);
    // The exchange empties capture_ before the call, so a callback that asks for another capture
    // does not have it wiped afterwards.
    if (down) std::exchange(capture_, nullptr)(source == Source::Pad, std::string(name));
    return;
  }
  if (route == Route::Bindings) {
    for (const KeyBinding* b : source == Source::Key ? bindings_.boundToKey(name) : bindings_.boundToPad(name))
      pressControl(b->control, down);
    return;
  }
  trace(kind, name, down);
  if (route == Route::Focus) return focusKey(directionOf(name), down);
  Input& input = world_.get<Input>();
  // Input throws for a name it does not know, so the name is tested first. Pad buttons on this
  // route are only traced.
  if (source == Source::Key && Input::isKeyName(name)) down ? input.press(name) : input.release(name);
}

void BindingInput::focusKey(std::string_view name, bool down) {
  Focus& focus = world_.get<Focus>();
  if (name == "Enter" || name == "A") {
    down ? focus.pressDown() : focus.pressUp();
  } else if (down) {
    // The focus moves once, at the press; letting a direction go needs no action.
    focus.move(focusDirection(name));
  }
}

void BindingInput::pressControl(std::string_view control, bool down) {
  if (!KeyBindings::isControl(control)) throw std::invalid_argument(fmt::format("unknown control \"{}\"", control));
  const std::string name(control);
  int& holds = holds_[name];
  // The count says held, but the button hid or the game let the key go. Starting again from 0
  // makes this press count as a first one instead of being swallowed below.
  if (down && holds > 0 && !stillPressed(name)) {
    holds = 0;
    fingerOn_.erase(name);
  }
  // Two keys on one control take the count through 1, 2, 1, 0, and only the first and last steps
  // pass. A release at 0 stops here and leaves the count at 0.
  if (down ? ++holds > 1 : holds == 0 || --holds > 0) return;
  trace("vkey", name, down);
  // No direction is passed on, because driveStick reads the counts just updated in holds_.
  if (KeyBindings::isDirection(name)) return driveStick();
  if (name == "Back") {
    Input& input = world_.get<Input>();
    return down ? input.press("Escape") : input.release("Escape");
  }
  pressVirtual(name, down);
}

// A virtual key whose on-screen button hid while pressed (the finger gone with it), or that the
// game let go, holds nothing any more, whatever pressed it and never let go.
bool BindingInput::stillPressed(const std::string& control) const {
  if (KeyBindings::isDirection(control) || control == "Back") return true;
  auto finger = fingerOn_.find(control);
  // Without a finger the press went straight to the virtual key, so Input knows whether it is
  // still down.
  if (finger == fingerOn_.end()) return world_.get<Input>().virtualHeld(control);
  GameObject* o = finger->second.get();
  return o && world_.get<Ui>().reaches(*o);
}

void BindingInput::pressVirtual(const std::string& control, bool down) {
  Ui& ui = world_.get<Ui>();
  if (down) {
    if (BoundControl* shown = shownControl(control)) {
      GameObject& o = shown->gameObject();
      // Remembered for the release, which must lift the finger from this object even if another
      // control is the shown one by then.
      fingerOn_[control] = &o;
      return ui.fingerDown(o, rectOf(o).center());
    }
    return world_.get<Input>().pressVirtual(control);
  }
  auto finger = fingerOn_.find(control);
  // The press found no control on screen, so the release goes to the virtual key too, even if a
  // button has appeared since.
  if (finger == fingerOn_.end()) return world_.get<Input>().releaseVirtual(control);
  GameObject* o = finger->second.get();
  fingerOn_.erase(finger);
  if (o) ui.fingerUp(*o, rectOf(*o).center());
}

void BindingInput::movePadStick(Vec2 deflection) {
  padStick_ = glm::clamp(deflection, Vec2(-1, -1), Vec2(1, 1));
  driveStick();
}

// The stick from the held directions and the pad's stick: a finger on a pointer-driven stick
// control, else the virtual axes.
void BindingInput::driveStick() {
  // Opposite directions held together cancel out to 0.
  auto held = [this](const char* d) { return holds_[d] > 0 ? 1.0f : 0.0f; };
  const Vec2 keys{held("Right") - held("Left"), held("Up") - held("Down")};
  // Right held with the pad at 0.5 adds up to 1.5 and is cut to 1.
  const Vec2 v = glm::clamp(padStick_ + keys, Vec2(-1, -1), Vec2(1, 1));
  Ui& ui = world_.get<Ui>();
  BoundControl* stick = shownControl(KeyBindings::kStick);
  // A stick with a TouchStick gets no finger; it leaves target null and the axes are set directly.
  GameObject* target = stick && !stick->gameObject().getComponent<TouchStick>() ? &stick->gameObject() : nullptr;
  GameObject* finger = stickFinger_.get();
  // The finger lifts when the stick returns to the middle, hides or gives way to another, and it
  // does so before a new one can go down.
  if (finger && (finger != target || v == Vec2(0, 0))) {
    ui.fingerUp(*finger, stickAt_);
    stickFinger_ = nullptr;
    finger = nullptr;
  }
  if (!target) {
    Input& input = world_.get<Input>();
    // Zeros are written as well, since an axis holds its value until it is set again.
    input.setAxis("Horizontal", v.x);
    input.setAxis("Vertical", v.y);
    return;
  }
  if (v == Vec2(0, 0)) return;
  const Rect r = rectOf(*target);
  // On a stick 200 wide, v.x of 1 puts the finger 98 right of the centre, short of the edge at
  // 100.
  const Vec2 at = r.center() + v * Vec2(r.width, r.height) * (0.5f * kStickReach);
  if (finger) {
    ui.fingerDrag(*target, at, at - stickAt_);
  } else {
    stickFinger_ = target;
    ui.fingerDown(*target, at);
  }
  // Updated last, because the drag above needs the old place for its delta; a later fingerUp uses
  // it as well.
  stickAt_ = at;
}

}  // namespace platform
