/*
 * Translates SDL events, one per call, into at most one input action appended to the caller's
 * list, or into a flag in WindowRequests. map() picks a handler by event type; mouse and touch
 * both end in pointer(), their window positions converted by box.toUi(). The object remembers
 * between events who holds the pointer, which finger that is and whether each trigger counts as
 * pressed, so events have to be passed in the order they arrived.
 */
#include "app/window/EventMapper.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace app {

namespace {

using Kind = InputAction::Kind;

constexpr float kStickDeadZone = 0.2f;
constexpr float kStickRange = 32767.0f;

constexpr Sint16 kTriggerPress = 16384;  // half of a trigger's travel

// The named keys of the binding table; letters and digits are their own keycodes.
struct NamedKey {
  SDL_Keycode code;
  std::string_view name;
};
// Searched in order by keycode. Both Enter keys carry the same name, so a binding to "Enter"
// answers to either; a key that is neither here nor a letter or digit produces no action.
constexpr NamedKey kNamedKeys[] = {
    {SDLK_ESCAPE, "Escape"}, {SDLK_SPACE, "Space"}, {SDLK_SLASH, "Slash"}, {SDLK_RSHIFT, "RightShift"},
    {SDLK_UP, "Up"},         {SDLK_DOWN, "Down"},   {SDLK_LEFT, "Left"},   {SDLK_RIGHT, "Right"},
    {SDLK_RETURN, "Enter"},  {SDLK_KP_ENTER, "Enter"},
};
constexpr std::string_view kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                         "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr std::string_view kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

struct NamedButton {
  SDL_GameControllerButton button;
  std::string_view name;
};
constexpr NamedButton kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "A"},
    {SDL_CONTROLLER_BUTTON_B, "B"},
    {SDL_CONTROLLER_BUTTON_X, "X"},
    {SDL_CONTROLLER_BUTTON_Y, "Y"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LeftShoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RightShoulder"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back"},
    {SDL_CONTROLLER_BUTTON_START, "Start"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "LeftStick"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "RightStick"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "DPadUp"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "DPadDown"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "DPadLeft"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "DPadRight"},
};
// The triggers are axes to SDL and buttons to the binding table.
constexpr std::string_view kTriggers[] = {"LeftTrigger", "RightTrigger"};

InputAction action(Kind kind, std::string target) {
  InputAction a;
  a.kind = kind;
  a.target = std::move(target);
  return a;
}

InputAction press(Kind kind, std::string target, bool down) {
  InputAction a = action(kind, std::move(target));
  a.press = down;
  return a;
}

InputAction axis(const char* name, float value) {
  InputAction a = action(Kind::Axis, name);
  a.value = value;
  return a;
}

}  // namespace

void EventMapper::map(const SDL_Event& e, const UiPlacement& box, std::vector<InputAction>& out, WindowRequests& requests) {
  switch (e.type) {
    case SDL_QUIT:
      requests.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        InputAction a;
        a.kind = Kind::Focus;
        a.press = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        out.push_back(a);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key(e.key, out, requests);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      mouseButton(e.button, box, out);
      break;
    case SDL_MOUSEMOTION:
      // Motion is a drag only between a mapped press and its release. SDL can also synthesise
      // mouse events from touches, marked SDL_TOUCH_MOUSEID; they are dropped because the finger
      // events already report the same movement.
      if (pointerHeld_ && e.motion.which != SDL_TOUCH_MOUSEID)
        pointer("drag", box.toUi(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), out);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(e.tfinger, box, out);
      break;
    case SDL_CONTROLLERAXISMOTION:
      // Both handlers see every axis event and each returns at once on axes it doesn't own, so
      // their order doesn't matter.
      stick(e.caxis, out);
      trigger(e.caxis, out);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (std::string_view name = padButtonName(static_cast<SDL_GameControllerButton>(e.cbutton.button)); !name.empty())
        out.push_back(press(Kind::Pad, std::string(name), e.type == SDL_CONTROLLERBUTTONDOWN));
      break;
    default:
      break;
  }
}

std::string_view EventMapper::keyName(SDL_Keycode code) {
  // SDL numbers the letters, and likewise the digits, consecutively, so the distance from the
  // first is the table index: SDLK_c - SDLK_a is 2, which gives "C".
  if (code >= SDLK_a && code <= SDLK_z) return kLetters[code - SDLK_a];
  if (code >= SDLK_0 && code <= SDLK_9) return kDigits[code - SDLK_0];
  for (const NamedKey& k : kNamedKeys)
    if (k.code == code) return k.name;
  return {};
}

std::string_view EventMapper::padButtonName(SDL_GameControllerButton button) {
  for (const NamedButton& b : kPadButtons)
    if (b.button == button) return b.name;
  return {};
}

void EventMapper::key(const SDL_KeyboardEvent& e, std::vector<InputAction>& out, WindowRequests& requests) {
  // A held key makes SDL send further key-downs marked as repeats; without this the game would get
  // several presses for one release.
  if (e.repeat) return;
  const bool down = e.type == SDL_KEYDOWN;
  if (e.keysym.sym == SDLK_F11) {
    // Or-ing keeps the request when the F11 release is mapped into the same WindowRequests as its
    // press. Nothing here clears the flag, so that is up to the caller. F11 returns before the
    // lookup and never becomes a key action.
    requests.toggleFullscreen = requests.toggleFullscreen || down;
    return;
  }
  if (std::string_view name = keyName(e.keysym.sym); !name.empty()) out.push_back(press(Kind::Key, std::string(name), down));
}

void EventMapper::mouseButton(const SDL_MouseButtonEvent& e, const UiPlacement& box, std::vector<InputAction>& out) {
  // The mouse is ignored while a finger is the pointer, and finger() ignores touches while the
  // mouse is. So pointerHeld_ and fingerHeld_ are never both true, and down, drag and up from the
  // two devices can't interleave.
  if (e.button != SDL_BUTTON_LEFT || e.which == SDL_TOUCH_MOUSEID || fingerHeld_) return;
  if (e.type == SDL_MOUSEBUTTONUP && !pointerHeld_) return;  // its press went elsewhere (an ad screen)
  pointerHeld_ = e.type == SDL_MOUSEBUTTONDOWN;
  pointer(pointerHeld_ ? "down" : "up", box.toUi(static_cast<float>(e.x), static_cast<float>(e.y)), out);
}

// Touch positions are fractions of the window; only the first finger down is the pointer, and
// only while the mouse does not hold it.
void EventMapper::finger(const SDL_TouchFingerEvent& e, const UiPlacement& box, std::vector<InputAction>& out) {
  if (pointerHeld_) return;
  // A second finger's down lands in the else branch, where its id differs from finger_ and it is
  // dropped. Lifting the first finger doesn't promote the second: its later motion stays ignored
  // until some finger goes down anew.
  if (e.type == SDL_FINGERDOWN && !fingerHeld_) {
    fingerHeld_ = true;
    finger_ = e.fingerId;
  } else if (!fingerHeld_ || e.fingerId != finger_) {
    return;
  }
  const char* phase = e.type == SDL_FINGERDOWN ? "down" : e.type == SDL_FINGERUP ? "up" : "drag";
  if (e.type == SDL_FINGERUP) fingerHeld_ = false;
  // Fractions become window pixels first, since toUi() expects those: 0.25 across a window 1280
  // wide is pixel 320.
  pointer(phase, box.toUi(e.x * static_cast<float>(box.windowWidth), e.y * static_cast<float>(box.windowHeight)), out);
}

void EventMapper::pointer(const char* phase, platform::Vec2 at, std::vector<InputAction>& out) {
  InputAction a = action(Kind::Pointer, phase);
  a.x = at.x;
  a.y = at.y;
  out.push_back(a);
}

// A trigger presses its button past half its travel and lets go below it.
void EventMapper::trigger(const SDL_ControllerAxisEvent& e, std::vector<InputAction>& out) {
  if (e.axis != SDL_CONTROLLER_AXIS_TRIGGERLEFT && e.axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return;
  const std::size_t which = e.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
  const bool held = e.value >= kTriggerPress;
  // Axis events keep coming while the trigger moves, but only a crossing of the threshold counts.
  // Values 10000, 17000, 20000, 16000 give a press at 17000, nothing at 20000 and a release at
  // 16000.
  if (triggersHeld_[which] == held) return;
  triggersHeld_[which] = held;
  out.push_back(press(Kind::Pad, std::string(kTriggers[which]), held));
}

// The left stick past its dead zone; up on the stick is up on "Vertical".
void EventMapper::stick(const SDL_ControllerAxisEvent& e, std::vector<InputAction>& out) {
  if (e.axis != SDL_CONTROLLER_AXIS_LEFTX && e.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  float v = static_cast<float>(e.value) / kStickRange;
  // The dead zone cuts without rescaling: a raw 6553 falls just under 0.2 and becomes 0, while
  // 6554 passes on as about 0.2.
  if (std::fabs(v) < kStickDeadZone) v = 0;
  if (e.axis == SDL_CONTROLLER_AXIS_LEFTY) v = -v;
  // The clamp is needed because the raw range reaches -32768, which divides to slightly beyond -1.
  // A zero is sent too, so a stick returning to the centre resets the axis.
  out.push_back(axis(e.axis == SDL_CONTROLLER_AXIS_LEFTX ? "Horizontal" : "Vertical", std::clamp(v, -1.0f, 1.0f)));
}

}  // namespace app
