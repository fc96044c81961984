#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Letterbox.h"
#include "platform/render/UiFrame.h"

namespace platform {

// Draws a UI frame over what the window holds: the reference screen letterboxed into the window,
// items in their canvases' sorting order, later ones on top. Needs a current OpenGL context for its
// whole life.
class UiRenderer {
public:
  explicit UiRenderer(const std::filesystem::path& fontFile = Font::defaultFile());
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  void draw(const UiFrame& frame, int windowWidth, int windowHeight);

private:
  struct Vertex;
  enum class Source { Color, Picture, Glyphs };
  // What a draw's program is made for: where the colour comes from, whether the rectangle is a
  // shaped box, and the fill method (-1 whole, else FillMethod's value).
  struct Kind {
    Source source;
    bool shaped;
    int method;
    auto operator<=>(const Kind&) const = default;
  };
  // A run of vertices drawn one way.
  struct Draw {
    std::size_t first, count;
    Kind kind;
    unsigned texture;
    float fill;
  };

  void drawImage(const UiImage& image, const Letterbox& box);
  void drawText(const UiText& text, const Letterbox& box);
  const std::vector<GlyphQuad>& layout(const UiText& text, Rect window, int pixelSize);
  void drawOutline(const UiOutline& outline, const Letterbox& box);
  // The rectangle in window pixels, its texture's rows from top to bottom; a shape (in window
  // pixels) rounds, rings or shades it. `part` is the share of the rectangle the quad covers.
  struct Part {
    float left, bottom, right, top;  // 0..1 across the rectangle, from the bottom left
  };
  void addQuad(Rect window, Vec2 topLeft = {0, 0}, Vec2 bottomRight = {1, 1}, std::optional<UiShape> shape = std::nullopt,
               Part part = {0, 0, 1, 1});
  static UiShape scaled(const UiShape& shape, float scale);
  static std::optional<float> plainInset(const UiShape& shape, Rect window);
  void flush(const Color& color, const Kind& kind, unsigned texture = 0, float fill = 1);
  void submit();
  // The program of a kind of draw, compiled when first needed and kept.
  const GlProgram& program(const Kind& kind);
  // A picture file's texture, loaded once; std::runtime_error naming the file when it cannot be read.
  // 0 for a picture white all over: it tints to the colour alone, which draws without a texture.
  unsigned picture(const std::string& file);
  unsigned glyphTexture(int pixelSize);

  // What a text's glyphs depend on.
  struct TextKey {
    std::string text;
    float x, y, width, height;
    int pixelSize;
    TextAlignment alignment;
    bool wrap;
    auto operator<=>(const TextKey&) const = default;
  };

  Font font_;
  std::map<Kind, GlProgram> programs_;
  Vec2 window_;  // the window's size in pixels
  unsigned array_ = 0, buffer_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Draw> draws_;
  std::map<std::string, unsigned> pictures_;
  std::map<int, unsigned> glyphTextures_;
  std::map<TextKey, std::vector<GlyphQuad>> layouts_, previousLayouts_;  // this frame's, the last frame's
};

}  // namespace platform
