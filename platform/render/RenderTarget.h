#pragma once
#include <memory>

namespace platform {

// An offscreen colour and depth framebuffer, multisampled when asked, for drawing the scene at a
// share of the window's size or with anti-aliasing and then showing it on the window.
class RenderTarget {
public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Makes the target `width` x `height` with `samples` a pixel, unless it is that already.
  void ensure(int width, int height, int samples);
  // Binds it for drawing, its whole area the viewport.
  void bind() const;
  // Copies it onto the window's framebuffer, stretched to `width` x `height`.
  void showOn(int width, int height);

private:
  void release();

  unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
  std::unique_ptr<RenderTarget> resolved_;  // a one-sample copy, when multisampled and stretched
};

}  // namespace platform
