#include "app/window/WindowView.h"

#include <SDL.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"

namespace app {

WindowView::WindowView(const WindowOptions& options) : window_(options) {}

WindowView::~WindowView() {
  if (controller_) SDL_GameControllerClose(controller_);
}

UiPlacement WindowView::placement(const platform::World& world) const {
  auto ui = world.get<platform::Ui>().screenSize();
  return UiPlacement::fit(ui.width, ui.height, window_.width(), window_.height());
}

bool WindowView::poll(const platform::World& world, std::vector<InputAction>& out) {
  WindowRequests requests;
  const UiPlacement box = placement(world);
  for (SDL_Event e; SDL_PollEvent(&e);) {
    if (e.type == SDL_CONTROLLERDEVICEADDED && !controller_) controller_ = SDL_GameControllerOpen(e.cdevice.which);
    events_.map(e, box, out, requests);
  }
  if (requests.toggleFullscreen) window_.toggleFullscreen();
  return !requests.quit;
}

void WindowView::render(platform::World& world) {
  if (captured_ != &world) {
    capture_ = std::make_unique<platform::SceneCapture>(world);
    captured_ = &world;
  }
  const int w = window_.drawableWidth(), h = window_.drawableHeight();
  scene_.draw(capture_->scene(w, h));
  ui_.draw(capture_->ui(), w, h);
  const auto& input = world.get<platform::Input>();
  window_.setCursor(input.cursorLocked(), input.cursorVisible());
}

}  // namespace app
