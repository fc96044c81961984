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

// The game's keys other than the back key and the directions, by their SDL keycode.
struct NamedKey {
  SDL_Keycode code;
  const char* name;
};
constexpr NamedKey kVirtualKeys[] = {
    {SDLK_SPACE, "Space"}, {SDLK_SLASH, "Slash"}, {SDLK_b, "B"}, {SDLK_c, "C"}, {SDLK_e, "E"},
    {SDLK_f, "F"},         {SDLK_m, "M"},         {SDLK_n, "N"}, {SDLK_q, "Q"}, {SDLK_r, "R"},
    {SDLK_v, "V"},         {SDLK_x, "X"},         {SDLK_2, "2"}, {SDLK_RSHIFT, "RightShift"},
};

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
      if (pointerHeld_ && e.motion.which != SDL_TOUCH_MOUSEID)
        pointer("drag", box.toUi(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), out);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(e.tfinger, box, out);
      break;
    case SDL_CONTROLLERAXISMOTION:
      stick(e.caxis, out);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START)
        out.push_back(press(Kind::Key, "Escape", e.type == SDL_CONTROLLERBUTTONDOWN));
      break;
    default:
      break;
  }
}

void EventMapper::key(const SDL_KeyboardEvent& e, std::vector<InputAction>& out, WindowRequests& requests) {
  if (e.repeat) return;
  const bool down = e.type == SDL_KEYDOWN;
  switch (e.keysym.sym) {
    case SDLK_ESCAPE: out.push_back(press(Kind::Key, "Escape", down)); return;
    case SDLK_F11: requests.toggleFullscreen = requests.toggleFullscreen || down; return;
    case SDLK_LEFT: case SDLK_a: direction(Left, down, out); return;
    case SDLK_RIGHT: case SDLK_d: direction(Right, down, out); return;
    case SDLK_DOWN: case SDLK_s: direction(Down, down, out); return;
    case SDLK_UP: case SDLK_w: direction(Up, down, out); return;
    default: break;
  }
  for (const NamedKey& k : kVirtualKeys)
    if (k.code == e.keysym.sym) out.push_back(press(Kind::VirtualKey, k.name, down));
}

// An axis reads the difference of its two directions' keys, and changes only when that does.
void EventMapper::direction(Direction d, bool held, std::vector<InputAction>& out) {
  if (directions_[d] == held) return;
  directions_[d] = held;
  bool horizontal = d == Left || d == Right;
  int lo = horizontal ? Left : Down, hi = horizontal ? Right : Up;
  float value = static_cast<float>(directions_[hi]) - static_cast<float>(directions_[lo]);
  out.push_back(axis(horizontal ? "Horizontal" : "Vertical", value));
}

void EventMapper::mouseButton(const SDL_MouseButtonEvent& e, const UiPlacement& box, std::vector<InputAction>& out) {
  if (e.button != SDL_BUTTON_LEFT || e.which == SDL_TOUCH_MOUSEID || fingerHeld_) return;
  pointerHeld_ = e.type == SDL_MOUSEBUTTONDOWN;
  pointer(pointerHeld_ ? "down" : "up", box.toUi(static_cast<float>(e.x), static_cast<float>(e.y)), out);
}

// Touch positions are fractions of the window; only the first finger down is the pointer, and
// only while the mouse does not hold it.
void EventMapper::finger(const SDL_TouchFingerEvent& e, const UiPlacement& box, std::vector<InputAction>& out) {
  if (pointerHeld_) return;
  if (e.type == SDL_FINGERDOWN && !fingerHeld_) {
    fingerHeld_ = true;
    finger_ = e.fingerId;
  } else if (!fingerHeld_ || e.fingerId != finger_) {
    return;
  }
  const char* phase = e.type == SDL_FINGERDOWN ? "down" : e.type == SDL_FINGERUP ? "up" : "drag";
  if (e.type == SDL_FINGERUP) fingerHeld_ = false;
  pointer(phase, box.toUi(e.x * static_cast<float>(box.windowWidth), e.y * static_cast<float>(box.windowHeight)), out);
}

void EventMapper::pointer(const char* phase, platform::Vec2 at, std::vector<InputAction>& out) {
  InputAction a = action(Kind::Pointer, phase);
  a.x = at.x;
  a.y = at.y;
  out.push_back(a);
}

// The left stick past its dead zone; up on the stick is up on "Vertical".
void EventMapper::stick(const SDL_ControllerAxisEvent& e, std::vector<InputAction>& out) {
  if (e.axis != SDL_CONTROLLER_AXIS_LEFTX && e.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  float v = static_cast<float>(e.value) / kStickRange;
  if (std::fabs(v) < kStickDeadZone) v = 0;
  if (e.axis == SDL_CONTROLLER_AXIS_LEFTY) v = -v;
  out.push_back(axis(e.axis == SDL_CONTROLLER_AXIS_LEFTX ? "Horizontal" : "Vertical", std::clamp(v, -1.0f, 1.0f)));
}

}  // namespace app
