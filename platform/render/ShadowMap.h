#pragma once

namespace platform {

// A square depth texture the sun's view is drawn into, read back with depth comparison and
// linear filtering (so each lookup already blends four texels). Outside it everything is lit.
class ShadowMap {
public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Makes it `size` pixels a side, unless it is that already.
  void ensure(int size);
  int size() const { return size_; }
  // Binds it for drawing depth, its whole area the viewport, cleared.
  void beginDrawing() const;
  void bindTexture(int unit) const;

private:
  void release();

  unsigned framebuffer_ = 0, texture_ = 0;
  int size_ = 0;
};

}  // namespace platform
