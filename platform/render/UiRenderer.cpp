#include "platform/render/UiRenderer.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

const char* const kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aTexture;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aSize;
layout(location = 5) in vec4 aShape;
layout(location = 6) in float aGloss;
uniform vec2 uWindow;
out vec2 vLocal;
out vec2 vTexture;
out vec4 vColor;
out vec2 vSize;
out vec4 vShape;
out float vGloss;
void main() {
  vLocal = aLocal;
  vTexture = aTexture;
  vColor = aColor;
  vSize = aSize;
  vShape = aShape;
  vGloss = aGloss;
  gl_Position = vec4(aPosition / uWindow * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One source for every kind of draw: the program of a kind is this text under its #defines, so that
// nothing a kind does not need runs (a software rasteriser runs every branch for every pixel).
// SOURCE: 0 the colour, 1 a picture tinted by it, 2 glyph coverage in its colour.
// SHAPED: a rounded box by its signed distance, in window pixels: vShape holds the corner radius,
// the ring's width, the border's width and the edge's blur.
// FILL: -1 whole, 0 from the left, 1 from the bottom, 2 clockwise from the top, up to uFill.
const char* const kFragment = R"(
#define LOCAL (SHAPED || FILL >= 0)
in vec4 vColor;
#if SOURCE != 0
in vec2 vTexture;
uniform sampler2D uTexture;
#endif
#if LOCAL
in vec2 vLocal;
#endif
#if SHAPED
in vec2 vSize;
in vec4 vShape;
in float vGloss;
#endif
#if FILL >= 0
uniform float uFill;
#endif
out vec4 outColor;
const float kTau = 6.28318530718;
#if SHAPED
// Distance from the rounded box's edge in window pixels, negative inside.
float edgeDistance() {
  vec2 halfSize = 0.5 * vSize;
  float r = min(vShape.x, min(halfSize.x, halfSize.y));
  vec2 q = abs((vLocal - 0.5) * vSize) - (halfSize - r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
#endif
void main() {
#if FILL == 0
  if (vLocal.x > uFill) discard;
#elif FILL == 1
  if (vLocal.y > uFill) discard;
#elif FILL == 2
  vec2 fromCentre = vLocal - 0.5;
  float a = atan(fromCentre.x, fromCentre.y);
  if (a < 0.0) a += kTau;
  if (a > uFill * kTau) discard;
#endif
  vec4 c = vColor;
#if SOURCE == 1
  c *= texture(uTexture, vTexture);
#elif SOURCE == 2
  c.a *= texture(uTexture, vTexture).r;
#endif
#if SHAPED
  float d = edgeDistance();
  float soft = max(vShape.w, 1.0);
  float cover = clamp(0.5 - d / soft, 0.0, 1.0);
  if (vShape.y > 0.0) cover *= clamp(0.5 + (d + vShape.y) / soft, 0.0, 1.0);
  if (vShape.z > 0.0) c.rgb *= mix(1.0, 0.62, clamp(0.5 + d + vShape.z, 0.0, 1.0));
  c.rgb = mix(c.rgb, vec3(1.0), vGloss * smoothstep(0.5, 1.0, vLocal.y));
  c.a *= cover;
#endif
  outColor = c;
}
)";

Rect toWindow(const Rect& r, const Letterbox& box) {
  Vec2 at = box.toWindow({r.x, r.y});
  return {at.x, at.y, r.width * box.scale, r.height * box.scale};
}

unsigned makeTexture(int width, int height, GLenum format, const unsigned char* data) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, width, height, 0, format, GL_UNSIGNED_BYTE, data);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

}  // namespace

struct UiRenderer::Vertex {
  Vec2 position;  // window pixels
  Vec2 local;     // 0..1 across the rectangle, from the bottom left
  Vec2 texture;
  Color color;
  Vec2 size;  // of a shaped rectangle, window pixels; 0: not shaped
  float radius, ring, border, blur;
  float gloss;
};

UiRenderer::UiRenderer(const std::filesystem::path& fontFile) : font_(fontFile) {
  glGenVertexArrays(1, &array_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(array_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  for (GLuint a = 0; a < 3; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(a * sizeof(Vec2)));
  }
  auto attribute = [](GLuint a, GLint count, std::size_t offset) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, count, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
  };
  attribute(3, 4, offsetof(Vertex, color));
  attribute(4, 2, offsetof(Vertex, size));
  attribute(5, 4, offsetof(Vertex, radius));
  attribute(6, 1, offsetof(Vertex, gloss));
  glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
  for (auto& [file, t] : pictures_) glDeleteTextures(1, &t);
  for (auto& [size, t] : glyphTextures_) glDeleteTextures(1, &t);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &array_);
}

void UiRenderer::draw(const UiFrame& frame, int windowWidth, int windowHeight) {
  Letterbox box = letterbox({frame.referenceWidth, frame.referenceHeight}, windowWidth, windowHeight);
  previousLayouts_ = std::move(layouts_);
  layouts_.clear();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);  // nothing spills into the bars
  glScissor(static_cast<GLint>(std::lround(box.offset.x)), static_cast<GLint>(std::lround(box.offset.y)),
            static_cast<GLsizei>(std::lround(frame.referenceWidth * box.scale)),
            static_cast<GLsizei>(std::lround(frame.referenceHeight * box.scale)));
  window_ = {static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(array_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  for (const UiItem& item : frame.items) {
    if (auto* image = std::get_if<UiImage>(&item.content)) drawImage(*image, box);
    if (auto* text = std::get_if<UiText>(&item.content)) drawText(*text, box);
    if (auto* outline = std::get_if<UiOutline>(&item.content)) drawOutline(*outline, box);
  }
  submit();
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

// A shaped image whose middle shows the colour alone is drawn as that middle, without the shape's
// work, and the band around it, with: most of a panel's pixels are far from its edges.
void UiRenderer::drawImage(const UiImage& image, const Letterbox& box) {
  if (image.fill <= 0 || image.color.a <= 0) return;
  Rect r = toWindow(image.rect, box);
  UiShape shape = scaled(image.shape, box.scale);
  int method = image.fill >= 1 ? -1 : static_cast<int>(image.method);
  unsigned texture = image.sprite.empty() ? 0 : picture(image.sprite);
  Source source = texture ? Source::Picture : Source::Color;
  std::optional<float> inset = method < 0 ? plainInset(shape, r) : std::nullopt;
  // A picture keeps its one quad unless it is plain on whole pixels: a middle quad of its own
  // would sample the texture a shade differently.
  if (inset && *inset > 0 && texture) inset.reset();
  if (!inset) {
    addQuad(r, {0, 0}, {1, 1}, shape);
    flush(image.color, {source, true, method}, texture, image.fill);
    return;
  }
  float u = *inset / r.width, v = *inset / r.height;
  addQuad(r, {0, 0}, {1, 1}, std::nullopt, {u, v, 1 - u, 1 - v});
  flush(image.color, {source, false, method}, texture, image.fill);
  if (*inset <= 0) return;
  for (Part band : {Part{0, 0, 1, v}, Part{0, 1 - v, 1, 1}, Part{0, v, u, 1 - v}, Part{1 - u, v, 1, 1 - v}})
    addQuad(r, {0, 0}, {1, 1}, shape, band);
  flush(image.color, {source, true, method}, texture, image.fill);
}

// How far in from a shaped rectangle's edges (window pixels) every pixel shows its colour alone:
// fully covered, off the border, with a pixel to spare against rounding; 0 for a plain rectangle
// on whole pixels, which covers each of its pixels fully. None for a ring or a gloss, which shade
// the middle too, or a rectangle too small to have such a middle.
std::optional<float> UiRenderer::plainInset(const UiShape& s, Rect r) {
  if (s.ring > 0 || s.gloss > 0) return std::nullopt;
  auto whole = [](float x) { return x == std::round(x); };
  bool plain = s.radius <= 0 && s.border <= 0 && s.blur <= 0;
  if (plain && whole(r.x) && whole(r.y) && whole(r.x + r.width) && whole(r.y + r.height)) return 0.0f;
  float radius = std::min(s.radius, 0.5f * std::min(r.width, r.height));
  float inset = std::max({radius, 0.5f * std::max(s.blur, 1.0f), s.border + 0.5f}) + 1;
  if (2 * inset >= std::min(r.width, r.height)) return std::nullopt;
  return inset;
}

void UiRenderer::drawText(const UiText& text, const Letterbox& box) {
  // A text whose rectangle is scaled to nothing (a hidden control's key hint) shows nothing.
  if (text.text.empty() || text.color.a <= 0 || text.rect.width <= 0 || text.rect.height <= 0) return;
  int pixelSize = textPixelSize(text.size, box);
  for (const GlyphQuad& q : layout(text, toWindow(text.rect, box), pixelSize)) addQuad(q.box, q.atlasTopLeft, q.atlasBottomRight);
  flush(text.color, {Source::Glyphs, false, -1}, glyphTexture(pixelSize));
}

// Texts mostly stay as they were from one frame to the next: their layouts are kept while they
// are drawn, and dropped after a frame without them.
const std::vector<GlyphQuad>& UiRenderer::layout(const UiText& text, Rect window, int pixelSize) {
  TextKey key{text.text, window.x, window.y, window.width, window.height, pixelSize, text.alignment, text.wrap};
  if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
  std::vector<GlyphQuad> quads;
  if (auto old = previousLayouts_.find(key); old != previousLayouts_.end())
    quads = std::move(old->second);
  else
    quads = font_.layout(text.text, window, pixelSize, text.alignment, text.wrap);
  return layouts_.emplace(std::move(key), std::move(quads)).first->second;
}

// A ring just outside the rectangle, its corners rounded as the rectangle's are.
void UiRenderer::drawOutline(const UiOutline& outline, const Letterbox& box) {
  Rect r = toWindow(outline.rect, box);
  float t = outline.thickness * box.scale;
  UiShape ring{(outline.radius + outline.thickness) * box.scale, t};
  addQuad({r.x - t, r.y - t, r.width + 2 * t, r.height + 2 * t}, {0, 0}, {1, 1}, ring);
  flush(outline.color, {Source::Color, true, -1});
}

// Every length of a shape from reference pixels to window pixels.
UiShape UiRenderer::scaled(const UiShape& s, float scale) {
  return {s.radius * scale, s.ring * scale, s.border * scale, s.blur * scale, s.gloss};
}

void UiRenderer::addQuad(Rect r, Vec2 topLeft, Vec2 bottomRight, std::optional<UiShape> shape, Part part) {
  Vertex v{};
  if (shape) {
    v.size = {r.width, r.height};
    v.radius = shape->radius;
    v.ring = shape->ring;
    v.border = shape->border;
    v.blur = shape->blur;
    v.gloss = shape->gloss;
  }
  // Weighted so that the ends of the rectangle land exactly on its edges and its texture's.
  auto between = [](float a, float b, float t) { return (1 - t) * a + t * b; };
  auto corner = [&](float x, float y) {
    Vertex c = v;
    c.position = {between(r.x, r.x + r.width, x), between(r.y, r.y + r.height, y)};
    c.local = {x, y};
    c.texture = {between(topLeft.x, bottomRight.x, x), between(bottomRight.y, topLeft.y, y)};
    return c;
  };
  Vertex bl = corner(part.left, part.bottom);
  Vertex br = corner(part.right, part.bottom);
  Vertex tr = corner(part.right, part.top);
  Vertex tl = corner(part.left, part.top);
  vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
}

// The colour goes into the new vertices, so that items drawn the same way in a row share one draw call.
void UiRenderer::flush(const Color& color, const Kind& kind, unsigned texture, float fill) {
  std::size_t first = draws_.empty() ? 0 : draws_.back().first + draws_.back().count;
  if (vertices_.size() == first) return;
  for (std::size_t i = first; i < vertices_.size(); ++i) vertices_[i].color = color;
  if (!draws_.empty()) {
    Draw& last = draws_.back();
    if (last.kind == kind && last.texture == texture && last.fill == fill) {
      last.count = vertices_.size() - last.first;
      return;
    }
  }
  draws_.push_back({first, vertices_.size() - first, kind, texture, fill});
}

// One upload for the whole frame: changing a buffer between draws makes a software rasteriser
// finish what it has queued first.
void UiRenderer::submit() {
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  const GlProgram* current = nullptr;
  for (const Draw& d : draws_) {
    const GlProgram& p = program(d.kind);
    if (&p != current) {
      p.use();
      glUniform2f(p.uniform("uWindow"), window_.x, window_.y);
      current = &p;
    }
    if (d.kind.method >= 0) glUniform1f(p.uniform("uFill"), d.fill);
    if (d.kind.source != Source::Color) glBindTexture(GL_TEXTURE_2D, d.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
  }
  vertices_.clear();
  draws_.clear();
}

const GlProgram& UiRenderer::program(const Kind& kind) {
  if (auto it = programs_.find(kind); it != programs_.end()) return it->second;
  std::string defines = "#version 330 core\n#define SOURCE " + std::to_string(static_cast<int>(kind.source)) +
                        "\n#define SHAPED " + (kind.shaped ? "1" : "0") + "\n#define FILL " + std::to_string(kind.method) + "\n";
  return programs_.try_emplace(kind, kVertex, defines + kFragment).first->second;
}

unsigned UiRenderer::picture(const std::string& file) {
  if (auto it = pictures_.find(file); it != pictures_.end()) return it->second;
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!data) throw std::runtime_error("cannot read the image " + file + ": " + stbi_failure_reason());
  const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  const bool white = std::all_of(data, data + bytes, [](unsigned char b) { return b == 255; });
  unsigned t = white ? 0 : makeTexture(w, h, GL_RGBA, data);
  stbi_image_free(data);
  return pictures_[file] = t;
}

unsigned UiRenderer::glyphTexture(int pixelSize) {
  if (auto it = glyphTextures_.find(pixelSize); it != glyphTextures_.end()) return it->second;
  const GlyphAtlas& a = font_.atlas(pixelSize);
  return glyphTextures_[pixelSize] = makeTexture(a.width, a.height, GL_RED, a.coverage.data());
}

}  // namespace platform
