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
  bool rippledWater;     // water's surface ripples; else it lies flat, its texture drifting
};

// The quality table, levels 0..4. 0 VeryLow: no shadows, half-size textures from the nearest mip
// level, no highlights, flat water, the scene at 50 %. 1 Low: hard shadows at 512, half-size
// textures from the nearest mip level, no highlights, flat water, the scene at 60 % (the share
// that brings a software rasteriser on two cores nearest 60 frames a second without blurring the
// picture much). 2 Medium: shadows at 1024, full textures with blended mip levels, highlights,
// rippled water. 3 High: soft-edged shadows at 2048 and 2x anti-aliasing. 4 VeryHigh: soft-edged
// shadows at 4096 and 4x anti-aliasing.
inline constexpr std::array<QualityLevel, 5> kQualityTable{{
    {"VeryLow", 0.5f, 0, 1, 1, false, false, false},
    {"Low", 0.6f, 512, 1, 1, false, false, false},
    {"Medium", 1.0f, 1024, 1, 0, true, true, true},
    {"High", 1.0f, 2048, 2, 0, true, true, true},
    {"VeryHigh", 1.0f, 4096, 4, 0, true, true, true},
}};

// The entry of `level`; a std::out_of_range naming the level when the table has none.
const QualityLevel& qualityLevelOf(int level);

}  // namespace platform
