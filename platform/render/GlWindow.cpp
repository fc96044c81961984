/*
 * Opens an SDL window with an OpenGL context, shows its frames and reads them back as pixels that
 * can be saved as PNG. The constructor takes the video subsystem, the window and the context in
 * that order; a failure gives back what was already taken, and the destructor releases all three
 * in reverse. Read a frame after drawing and before present(), because the back buffer's contents
 * are undefined after a swap.
 */
#include "platform/render/GlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>
#include <stb_image_write.h>

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {

[[noreturn]] void fail(const char* what) { throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError())); }

}  // namespace

std::array<std::uint8_t, 4> Pixels::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height)
    throw std::out_of_range(fmt::format("pixel ({}, {}) is outside the {}x{} frame", x, y, width, height));
  // Rows are packed without padding, four bytes a pixel: in a frame 10 wide, pixel (3, 2) starts
  // at byte (2 * 10 + 3) * 4 = 92.
  std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void savePng(const Pixels& pixels, const std::filesystem::path& file) {
  // Works on a copy, so the caller's pixels keep their alpha.
  std::vector<std::uint8_t> opaque = pixels.rgba;
  for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
  if (!stbi_write_png(file.c_str(), pixels.width, pixels.height, 4, opaque.data(), pixels.width * 4))
    throw std::runtime_error("cannot write the PNG file " + file.string());
}

GlWindow::GlWindow(const Options& o) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot start the video system");
  // SDL applies these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // With high DPI allowed, the drawable can have more pixels than the window has coordinates, so
  // the two sizes are queried separately and must not be mixed.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (o.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN) | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    fail("cannot open a window");
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    fail("cannot create an OpenGL 3.3 core context");
  }
  // With interval 0 a swap does not wait for the display's refresh.
  SDL_GL_SetSwapInterval(0);  // the front end paces its frames
}

GlWindow::~GlWindow() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GlWindow::width() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int GlWindow::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

int GlWindow::windowWidth() const {
  int w = 0;
  SDL_GetWindowSize(window_, &w, nullptr);
  return w;
}

int GlWindow::windowHeight() const {
  int h = 0;
  SDL_GetWindowSize(window_, nullptr, &h);
  return h;
}

// SDL's desktop full-screen flag contains the plain full-screen bit, so this test is true in
// either full-screen mode.
bool GlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void GlWindow::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

Pixels GlWindow::readPixels() const { return readBackBuffer(width(), height()); }

Pixels readBackBuffer(int width, int height) {
  Pixels p{width, height, {}};
  std::size_t row = static_cast<std::size_t>(p.width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(p.height));
  // Selects the window's own framebuffer in case another is bound for reading. This binding, the
  // read buffer and the pack alignment stay changed after the call.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  p.rgba.resize(bottomUp.size());
  // GL returns the bottom row first, so the rows are copied in reverse: with a height of 3, row 0
  // of the result comes from row 2 of bottomUp.
  for (int y = 0; y < p.height; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(p.height - 1 - y)), row,
                p.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
  return p;
}

void GlWindow::present() { SDL_GL_SwapWindow(window_); }

}  // namespace platform
