#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAlignment.h"

namespace platform {

// The printable ASCII characters of a font drawn at one pixel size into a coverage bitmap,
// top row first.
struct GlyphAtlas {
  int pixelSize = 0;
  int width = 0;
  int height = 0;
  std::vector<unsigned char> coverage;
};

// Where one character lands: its box in pixels (origin bottom left) and its corners in the atlas
// (0..1, top row at t = 0).
struct GlyphQuad {
  Rect box;
  Vec2 atlasTopLeft;
  Vec2 atlasBottomRight;
};

// A TrueType font, baked into an atlas a pixel size on first use. Characters outside printable
// ASCII show as '?'.
class Font {
public:
  // std::runtime_error naming the file when it cannot be read or is no font.
  explicit Font(const std::filesystem::path& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // DejaVu Sans, as Debian's fonts-dejavu-core installs it.
  static std::filesystem::path defaultFile();

  const GlyphAtlas& atlas(int pixelSize);
  // The characters of `text` at `pixelSize`, placed in `box` by `alignment`; with `wrap`, lines
  // break at spaces to fit the box's width. A line too long for the box runs over its side.
  std::vector<GlyphQuad> layout(const std::string& text, Rect box, int pixelSize, TextAlignment alignment, bool wrap);

private:
  struct Face;
  struct Baked;
  Baked& baked(int pixelSize);
  std::vector<std::string> lines(const std::string& text, const Baked& b, float width, bool wrap) const;

  std::unique_ptr<Face> face_;
  std::map<int, std::unique_ptr<Baked>> baked_;
};

}  // namespace platform
