#pragma once
#include <SDL.h>

#include <array>

#include "app/window/UiPlacement.h"
#include "platform/render/UiFrame.h"

namespace app {

// The rate prompt as a dialog over the game: "Rate", "Later" and "Never" buttons. Any of them, or
// Escape (as "Later"), closes it; the headless prompt reports no answer, so neither does this.
class RateDialog {
public:
  void open() { open_ = true; }
  bool isOpen() const { return open_; }
  void handle(const SDL_Event& event, const UiPlacement& box);
  // Adds it over the frame, and keeps where its buttons lie for the events that follow.
  void draw(platform::UiFrame& frame);

private:
  bool open_ = false;
  std::array<platform::Rect, 3> buttons_{};  // as last drawn, in UI pixels
};

}  // namespace app
