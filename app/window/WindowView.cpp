#include "app/window/WindowView.h"

#include <SDL.h>

#include "app/window/FlatUiDrawer.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"

namespace app {

WindowView::WindowView(const WindowOptions& options, std::unique_ptr<FrameDrawer> drawer)
    : window_(options), drawer_(drawer ? std::move(drawer) : std::make_unique<FlatUiDrawer>()) {}

WindowView::~WindowView() {
  if (controller_) SDL_GameControllerClose(controller_);
}

Letterbox WindowView::letterbox(const platform::World& world) const {
  auto ui = world.get<platform::Ui>().screenSize();
  return Letterbox::fit(ui.width, ui.height, window_.width(), window_.height());
}

bool WindowView::poll(const platform::World& world, std::vector<InputAction>& out) {
  WindowRequests requests;
  const Letterbox box = letterbox(world);
  for (SDL_Event e; SDL_PollEvent(&e);) {
    if (e.type == SDL_CONTROLLERDEVICEADDED && !controller_) controller_ = SDL_GameControllerOpen(e.cdevice.which);
    events_.map(e, box, out, requests);
  }
  if (requests.toggleFullscreen) window_.toggleFullscreen();
  return !requests.quit;
}

void WindowView::render(const platform::World& world) {
  const int w = window_.drawableWidth(), h = window_.drawableHeight();
  drawer_->draw(world, w, h, letterbox(world).inPixels(w, h));
  const auto& input = world.get<platform::Input>();
  window_.setCursor(input.cursorLocked(), input.cursorVisible());
}

}  // namespace app
