#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/render/GlWindow.h"

struct SDL_Window;

namespace app {

// No window can be opened here (no display, no OpenGL 3.3).
class WindowError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  int width = 1280, height = 720;
  bool fullscreen = false;
};

// The game's desktop window: the render library's GL window, with SDL's video and game controllers
// started for it. The window mode is the player's: it starts as asked, and the front end sets it
// as the player's settings and F11 ask; the game's own display calls do not change it.
class Window {
public:
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* handle() const { return gl_->handle(); }
  // In window coordinates (what pointer events use) and in drawable pixels (what GL draws).
  int width() const { return gl_->windowWidth(); }
  int height() const { return gl_->windowHeight(); }
  int drawableWidth() const { return gl_->width(); }
  int drawableHeight() const { return gl_->height(); }
  bool fullscreen() const { return gl_->fullscreen(); }
  void setFullscreen(bool on) {
    if (on != fullscreen()) gl_->setFullscreen(on);
  }
  // Waits for the vertical blank when `vsync` (where the display honours it), then shows the frame.
  void present(bool vsync);
  // The cursor as the game asks for it: locked to the window (relative mode) or free, shown or hidden.
  void setCursor(bool locked, bool visible);
  // The frame drawn last (before present), as a PNG; a std::runtime_error when it cannot be written.
  void screenshot(const std::filesystem::path& file) const;

private:
  // SDL's video and game controllers, from before the GL window until after it.
  struct Sdl {
    Sdl();
    ~Sdl();
    Sdl(const Sdl&) = delete;
    Sdl& operator=(const Sdl&) = delete;
  };

  Sdl sdl_;
  std::unique_ptr<platform::GlWindow> gl_;
  int swapInterval_ = -1;
};

}  // namespace app
