#pragma once
#include <SDL.h>

#include <array>
#include <string_view>
#include <vector>

#include "app/InputScript.h"
#include "app/window/UiPlacement.h"

namespace app {

// What a window event asks of the front end beyond the game's input.
struct WindowRequests {
  bool quit = false;
  bool toggleFullscreen = false;
};

// Turns the window's events into the game's input, as the runner's input actions: the left mouse
// button and the first touch finger are the pointer (window pixels mapped into the UI's screen by
// the letterbox); every key and game-controller button the binding table can name is a key or pad
// action of that name, so the table (and a player's own bindings) decides what it presses; the
// triggers press past half their travel; the left stick drives the axes; focus changes are focus
// actions. F11 asks for full screen, closing the window for quitting. Held state comes from the
// events themselves (pushed events leave SDL's key state alone).
class EventMapper {
public:
  void map(const SDL_Event& event, const UiPlacement& box, std::vector<InputAction>& out, WindowRequests& requests);

  // The binding table's name of a key or a controller button; empty when it names none.
  static std::string_view keyName(SDL_Keycode code);
  static std::string_view padButtonName(SDL_GameControllerButton button);

private:
  void key(const SDL_KeyboardEvent& event, std::vector<InputAction>& out, WindowRequests& requests);
  void trigger(const SDL_ControllerAxisEvent& event, std::vector<InputAction>& out);
  void mouseButton(const SDL_MouseButtonEvent& event, const UiPlacement& box, std::vector<InputAction>& out);
  void finger(const SDL_TouchFingerEvent& event, const UiPlacement& box, std::vector<InputAction>& out);
  void pointer(const char* phase, platform::Vec2 at, std::vector<InputAction>& out);
  void stick(const SDL_ControllerAxisEvent& event, std::vector<InputAction>& out);

  std::array<bool, 2> triggersHeld_{};
  bool pointerHeld_ = false;
  SDL_FingerID finger_ = 0;
  bool fingerHeld_ = false;
};

}  // namespace app
