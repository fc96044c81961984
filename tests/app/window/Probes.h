#pragma once
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <vector>

#include "app/window/UiPlacement.h"
#include "platform/core/Color.h"
#include "platform/render/GlWindow.h"
#include "platform/ui/Rect.h"
#include "support/WavFile.h"

// What a frame shows and a recording sounds like, read in windows of pixels and of time.
namespace probes {

// A colour in 8-bit channels, as a frame holds it.
struct Rgb {
  int r = 0, g = 0, b = 0;
  friend std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
  }
};
Rgb rgb(platform::Color c);
Rgb pixel(const platform::Pixels& frame, int x, int y);
// Every channel within `tolerance` of the other's.
bool near(Rgb a, Rgb b, int tolerance);

// A rectangle of window pixels, origin top left, `right` and `bottom` excluded.
struct Area {
  int left = 0, top = 0, right = 0, bottom = 0;
};
// A UI rectangle (reference pixels, origin bottom left) where the letterbox puts it in the window,
// shrunk by `inset` pixels on every side so that its edges' blending stays out.
Area onWindow(const app::UiPlacement& placement, const platform::Rect& ui, int inset);

// The colour most pixels of the area have.
Rgb commonest(const platform::Pixels& frame, Area area);
// The share of the area's pixels within `tolerance` of `colour`.
double share(const platform::Pixels& frame, Area area, Rgb colour, int tolerance);

// Whether `seen` is the surface colour `albedo` under some light: the same hue at any brightness,
// away by at most `spread` of its length from the nearest multiple of the albedo.
bool litFrom(Rgb seen, platform::Color albedo, double spread);

using testing_support::readWav;
using testing_support::Sound;

}  // namespace probes
