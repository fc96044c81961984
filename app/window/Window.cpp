#include "app/window/Window.h"

#include <SDL.h>

#include <string_view>

namespace app {

namespace {

// SDL falls back to drawing offscreen when no display answers; that is a window only when asked for.
bool offscreenUnasked() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return driver && std::string_view(driver) == "offscreen" && !(asked && std::string_view(asked) == "offscreen");
}

}  // namespace

Window::Sdl::Sdl() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) throw WindowError(std::string("no display: ") + SDL_GetError());
  if (offscreenUnasked()) {
    SDL_Quit();
    throw WindowError("no display (neither DISPLAY nor WAYLAND_DISPLAY reaches one)");
  }
  // Fingers are the pointer themselves: no mouse events made up from them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

Window::Sdl::~Sdl() { SDL_Quit(); }

Window::Window(const WindowOptions& o) {
  try {
    gl_ = std::make_unique<platform::GlWindow>(platform::GlWindow::Options{"Schoolyard", o.width, o.height, true, o.fullscreen});
  } catch (const std::runtime_error& e) {
    throw WindowError(std::string("cannot open the game window: ") + e.what());
  }
}

Window::~Window() = default;

void Window::present(bool vsync) {
  int interval = vsync ? 1 : 0;
  if (interval != swapInterval_) {
    SDL_GL_SetSwapInterval(interval);
    swapInterval_ = interval;
  }
  gl_->present();
}

void Window::setCursor(bool locked, bool visible) {
  SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
  SDL_ShowCursor(visible && !locked ? SDL_ENABLE : SDL_DISABLE);
}

void Window::screenshot(const std::filesystem::path& file) const { platform::savePng(gl_->readPixels(), file); }

}  // namespace app
