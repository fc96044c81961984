#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct SDL_Window;

namespace platform {

// A frame read back from the window: RGBA bytes, top row first.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // The pixel at column x, row y from the top; std::out_of_range outside the frame.
  std::array<std::uint8_t, 4> at(int x, int y) const;
};

// Writes the pixels as a PNG with alpha forced to 255 (the window's alpha is not what is seen);
// std::runtime_error naming the file when it cannot be written.
void savePng(const Pixels& pixels, const std::filesystem::path& file);
// The current context's back buffer of `width` x `height` pixels, before it is shown.
Pixels readBackBuffer(int width, int height);

// A resizable window with an OpenGL 3.3 core context made current, shown or hidden, windowed or
// full screen at the desktop's size. Under the offscreen video driver it needs no display. Errors
// are std::runtime_error with the window system's words.
class GlWindow {
public:
  struct Options {
    std::string title = "Schoolyard";
    int width = 1280;
    int height = 720;
    bool visible = true;
    bool fullscreen = false;
  };

  explicit GlWindow(const Options& options);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* handle() const { return window_; }
  // The drawable size in pixels.
  int width() const;
  int height() const;
  // The size in window coordinates (what pointer events use).
  int windowWidth() const;
  int windowHeight() const;
  bool fullscreen() const;
  void setFullscreen(bool on);

  // The frame drawn so far, before present() shows it.
  Pixels readPixels() const;
  void present();

private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace platform
