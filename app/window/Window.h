#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

struct SDL_Window;
typedef void* SDL_GLContext;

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

// A desktop window with an OpenGL 3.3 context on SDL. The window mode is the player's: it starts
// as asked and F11 toggles it; nothing the game does changes it.
class Window {
public:
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* handle() const { return window_; }
  // In window coordinates (what pointer events use) and in drawable pixels (what GL draws).
  int width() const;
  int height() const;
  int drawableWidth() const;
  int drawableHeight() const;
  void toggleFullscreen();
  // Waits for the vertical blank when `vsync` (where the display honours it), then shows the frame.
  void present(bool vsync);
  // The cursor as the game asks for it: locked to the window (relative mode) or free, shown or hidden.
  void setCursor(bool locked, bool visible);
  // The frame drawn last (before present), as a PNG; a std::runtime_error when it cannot be written.
  void screenshot(const std::filesystem::path& file) const;

private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  int swapInterval_ = -1;
};

}  // namespace app
