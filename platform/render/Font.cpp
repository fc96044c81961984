/*
 * Bakes a font's glyphs into one coverage bitmap for each pixel size asked for, and turns text
 * into positioned quads that sample it. layout() takes the atlas and metrics from baked(), splits
 * the text with lines(), then moves a pen along each row. Baked sizes stay in baked_ as long as
 * the Font lives, so atlas() and layout() called with the same size refer to the same bitmap and
 * the texture coordinates match it.
 */
#include "platform/render/Font.h"

#include <stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace platform {

namespace {

constexpr int kFirstChar = 32;
constexpr int kCharCount = 95;  // ' ' to '~'

int slotOf(char c) {
  // Going through unsigned char keeps bytes above 127 from turning negative. Each byte of a
  // multi-byte UTF-8 character shows as its own '?'.
  int code = static_cast<unsigned char>(c);
  return code >= kFirstChar && code < kFirstChar + kCharCount ? code - kFirstChar : '?' - kFirstChar;
}

}  // namespace

// info points into data instead of copying it, so the bytes must stay in place for as long as info
// is used.
struct Font::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

struct Font::Baked {
  GlyphAtlas atlas;
  stbtt_bakedchar chars[kCharCount];
  float ascent = 0;
  float lineHeight = 0;

  float widthOf(const std::string& line) const {
    float w = 0;
    for (char c : line) w += chars[slotOf(c)].xadvance;
    return w;
  }
};

Font::Font(const std::filesystem::path& file) : face_(std::make_unique<Face>()) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the font file " + file.string());
  face_->data.assign(std::istreambuf_iterator<char>(in), {});
  int offset = stbtt_GetFontOffsetForIndex(face_->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face_->info, face_->data.data(), offset))
    throw std::runtime_error("the file " + file.string() + " is not a TrueType font");
}

// Defined here because destroying the unique_ptr members needs the complete Face and Baked types.
Font::~Font() = default;

std::filesystem::path Font::defaultFile() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

Font::Baked& Font::baked(int pixelSize) {
  if (pixelSize < 1) pixelSize = 1;
  // The slot stays null until the bake is complete, so a bake that throws is tried again on the
  // next call.
  auto& slot = baked_[pixelSize];
  if (slot) return *slot;
  auto b = std::make_unique<Baked>();
  b->atlas.pixelSize = pixelSize;
  // The smallest power-of-two bitmap, twice as wide as high, that holds every character.
  for (int height = 64;; height *= 2) {
    b->atlas.width = 2 * height;
    b->atlas.height = height;
    b->atlas.coverage.assign(static_cast<std::size_t>(b->atlas.width * height), 0);
    // A result of zero or less means that not every character fitted, so the next try doubles both
    // sides: 128x64, 256x128 and so on.
    if (stbtt_BakeFontBitmap(face_->data.data(), 0, static_cast<float>(pixelSize), b->atlas.coverage.data(), b->atlas.width,
                             height, kFirstChar, kCharCount, b->chars) > 0)
      break;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
  float scale = stbtt_ScaleForPixelHeight(&face_->info, static_cast<float>(pixelSize));
  b->ascent = static_cast<float>(ascent) * scale;
  // descent is negative below the baseline, so subtracting it adds its depth: ascent 1900, descent
  // -500 and gap 0 make 2400 units, which at a scale of 0.01 is 24 pixels.
  b->lineHeight = static_cast<float>(ascent - descent + gap) * scale;
  slot = std::move(b);
  return *slot;
}

const GlyphAtlas& Font::atlas(int pixelSize) { return baked(pixelSize).atlas; }

std::vector<std::string> Font::lines(const std::string& text, const Baked& b, float width, bool wrap) const {
  std::vector<std::string> out;
  std::istringstream paragraphs(text);
  for (std::string paragraph; std::getline(paragraphs, paragraph);) {
    if (!wrap) {
      out.push_back(paragraph);
      continue;
    }
    std::istringstream words(paragraph);
    std::string line;
    for (std::string word; words >> word;) {
      std::string longer = line.empty() ? word : line + " " + word;
      // A word is never split: one wider than the box still gets a line to itself.
      if (!line.empty() && b.widthOf(longer) > width) {
        out.push_back(line);
        line = word;
      } else {
        line = longer;
      }
    }
    // Pushed even when empty, so a blank paragraph keeps its line's height.
    out.push_back(line);
  }
  return out;
}

std::vector<GlyphQuad> Font::layout(const std::string& text, Rect box, int pixelSize, TextAlignment alignment, bool wrap) {
  Baked& b = baked(pixelSize);
  std::vector<std::string> rows = lines(text, b, box.width, wrap);
  // The alignment's value is row * 3 + column: 5 gives column 2 and row 1, the right of the middle
  // row. Reordering the enum would break this.
  int column = static_cast<int>(alignment) % 3;  // left, centre, right
  int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
  float blockHeight = b.lineHeight * static_cast<float>(rows.size());
  // y runs upward here. With a box from 0 to 100 and a block 40 high, the rows give tops of 100,
  // 70 and 40.
  float top = box.y + box.height - static_cast<float>(row) * (box.height - blockHeight) / 2;
  std::vector<GlyphQuad> quads;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Whole-pixel baselines and line starts keep the atlas texels lined up with the screen's
    // pixels.
    float baseline = std::round(top - b.ascent - b.lineHeight * static_cast<float>(i));
    float x = std::round(box.x + static_cast<float>(column) * (box.width - b.widthOf(rows[i])) / 2);
    float y = 0;  // stb's quads run downward from the baseline
    for (char c : rows[i]) {
      stbtt_aligned_quad q;
      stbtt_GetBakedQuad(b.chars, b.atlas.width, b.atlas.height, slotOf(c), &x, &y, &q, 1);
      // Blank characters such as the space have no box and give no quad, but the pen has already
      // moved past them.
      if (q.x1 > q.x0) quads.push_back({{q.x0, baseline - q.y1, q.x1 - q.x0, q.y1 - q.y0}, {q.s0, q.t0}, {q.s1, q.t1}});
    }
  }
  return quads;
}

}  // namespace platform
