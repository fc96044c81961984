#include "app/window/Window.h"

#include "platform/render/GlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string_view>

namespace app {

namespace {

[[noreturn]] void fail(const std::string& what) { throw WindowError(what + ": " + SDL_GetError()); }

// SDL falls back to drawing offscreen when no display answers; that is a window only when asked for.
bool offscreenUnasked() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return driver && std::string_view(driver) == "offscreen" && !(asked && std::string_view(asked) == "offscreen");
}

}  // namespace

Window::Window(const WindowOptions& o) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) fail("no display");
  if (offscreenUnasked()) {
    SDL_Quit();
    throw WindowError("no display (neither DISPLAY nor WAYLAND_DISPLAY reaches one)");
  }
  // Fingers are the pointer themselves: no mouse events made up from them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Schoolyard", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window_) {
    SDL_Quit();
    fail("cannot open the game window");
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    SDL_DestroyWindow(window_);
    SDL_Quit();
    fail("no OpenGL 3.3 for the game window");
  }
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

int Window::width() const {
  int w = 0;
  SDL_GetWindowSize(window_, &w, nullptr);
  return w;
}

int Window::height() const {
  int h = 0;
  SDL_GetWindowSize(window_, nullptr, &h);
  return h;
}

int Window::drawableWidth() const {
  int w = 0;
  SDL_GL_GetDrawableSize(window_, &w, nullptr);
  return w;
}

int Window::drawableHeight() const {
  int h = 0;
  SDL_GL_GetDrawableSize(window_, nullptr, &h);
  return h;
}

void Window::toggleFullscreen() {
  bool on = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::present(bool vsync) {
  int interval = vsync ? 1 : 0;
  if (interval != swapInterval_) {
    SDL_GL_SetSwapInterval(interval);
    swapInterval_ = interval;
  }
  SDL_GL_SwapWindow(window_);
}

void Window::setCursor(bool locked, bool visible) {
  SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
  SDL_ShowCursor(visible && !locked ? SDL_ENABLE : SDL_DISABLE);
}

void Window::screenshot(const std::filesystem::path& file) const {
  platform::savePng(platform::readBackBuffer(drawableWidth(), drawableHeight()), file);
}

}  // namespace app
