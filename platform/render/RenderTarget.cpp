/*
 * Keeps an offscreen framebuffer with colour and depth renderbuffers and copies its colour to the
 * window. A frame calls ensure() for the size and sample count, then bind() to draw, then
 * showOn(). A multisampled frame that must also be stretched goes through a second, one-sample
 * target first.
 */
#include "platform/render/RenderTarget.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace platform {

RenderTarget::~RenderTarget() { release(); }

// OpenGL ignores the name 0 when deleting, so this also works on a target that holds nothing yet.
// `resolved_` is kept.
void RenderTarget::release() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
}

void RenderTarget::ensure(int width, int height, int samples) {
  if (framebuffer_ && width == width_ && height == height_ && samples == samples_) return;
  release();
  width_ = width, height_ = height, samples_ = samples;
  auto storage = [&](GLuint buffer, GLenum format) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    // A count of 0 asks for plain one-sample storage, where 1 could still give a multisampled
    // buffer.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, format, width, height);
  };
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  storage(color_, GL_RGBA8);
  storage(depth_, GL_DEPTH_COMPONENT24);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  // Colour and depth must agree in sample count to be complete, hence the one `storage` helper for
  // both.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("the offscreen framebuffer of " + std::to_string(width) + "x" + std::to_string(height) +
                             " with " + std::to_string(samples) + " samples is not supported");
}

void RenderTarget::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::showOn(int width, int height) {
  bool stretched = width != width_ || height != height_;
  if (samples_ > 1 && stretched) {  // a multisampled frame resolves only at its own size
    if (!resolved_) resolved_ = std::make_unique<RenderTarget>();
    resolved_->ensure(width_, height_, 1);
    // Bound only now, because ensure() on the other target may leave that one bound for reading
    // and drawing.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_->framebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The copy has one sample, so this call takes the direct path below and goes no deeper.
    resolved_->showOn(width, height);
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, stretched ? GL_LINEAR : GL_NEAREST);
  // Leaves the window bound for both reading and drawing.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace platform
