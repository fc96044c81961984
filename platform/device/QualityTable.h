#pragma once
#include <array>

namespace platform {

// What one quality level turns on when it is applied.
struct QualityLevel {
  const char* name;
  float renderScale;     // share of the screen resolution the 3D scene is drawn at
  int shadowResolution;  // pixels a side of the shadow map; 0: no shadows
  int antiAliasing;      // samples a pixel; 1: none
  int textureMipSkip;    // mip levels of every texture left out; 0: full textures
  bool blendMips;        // texture lookups blend the two nearest mip levels; else they take the nearest one
  bool specular;         // the sun's highlights on surfaces
};

// The quality table, levels 0..4. 0 VeryLow: no shadows, half-size textures from the nearest mip
// level, no highlights, the scene at 70 %. 1 Low: hard shadows at 512, half-size textures from the
// nearest mip level, no highlights. 2 Medium: shadows at 1024, full textures with blended mip
// levels, highlights. 3 High: shadows at 2048 and 2x anti-aliasing. 4 VeryHigh: shadows at 4096
// and 4x anti-aliasing.
inline constexpr std::array<QualityLevel, 5> kQualityTable{{
    {"VeryLow", 0.7f, 0, 1, 1, false, false},
    {"Low", 1.0f, 512, 1, 1, false, false},
    {"Medium", 1.0f, 1024, 1, 0, true, true},
    {"High", 1.0f, 2048, 2, 0, true, true},
    {"VeryHigh", 1.0f, 4096, 4, 0, true, true},
}};

// The entry of `level`; a std::out_of_range naming the level when the table has none.
const QualityLevel& qualityLevelOf(int level);

}  // namespace platform
