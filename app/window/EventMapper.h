#pragma once
#include <SDL.h>

#include <array>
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
// the letterbox); Escape is the back key; arrows and WASD the axes "Horizontal" and "Vertical";
// the game's other keys (Space, Slash, B, C, E, F, M, N, Q, R, V, X, 2, RightShift) its virtual
// keys of the same name; a game controller's left stick the axes and Start the back key; focus
// changes are focus actions. F11 asks for full screen, closing the window for quitting. Held
// state comes from the events themselves (pushed events leave SDL's key state alone).
class EventMapper {
public:
  void map(const SDL_Event& event, const UiPlacement& box, std::vector<InputAction>& out, WindowRequests& requests);

private:
  enum Direction { Left, Right, Down, Up };
  void key(const SDL_KeyboardEvent& event, std::vector<InputAction>& out, WindowRequests& requests);
  void direction(Direction d, bool held, std::vector<InputAction>& out);
  void mouseButton(const SDL_MouseButtonEvent& event, const UiPlacement& box, std::vector<InputAction>& out);
  void finger(const SDL_TouchFingerEvent& event, const UiPlacement& box, std::vector<InputAction>& out);
  void pointer(const char* phase, platform::Vec2 at, std::vector<InputAction>& out);
  void stick(const SDL_ControllerAxisEvent& event, std::vector<InputAction>& out);

  std::array<bool, 4> directions_{};
  bool pointerHeld_ = false;
  SDL_FingerID finger_ = 0;
  bool fingerHeld_ = false;
};

}  // namespace app
