/*
 * Measures colours in rectangles of a rendered frame. A UI rectangle becomes window pixels, a
 * shared walk clips it to the frame, and each pixel visited feeds either a colour histogram or a
 * tally of near matches. A separate test compares a colour seen with a surface colour regardless
 * of brightness.
 */
#include "Probes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

namespace probes {

Rgb rgb(platform::Color c) {
  // Clamping comes first, so values outside 0 to 1 saturate; 0.5 gives 127.5, which rounds to 128.
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {channel(c.r), channel(c.g), channel(c.b)};
}

Rgb pixel(const platform::Pixels& frame, int x, int y) {
  auto p = frame.at(x, y);
  return {p[0], p[1], p[2]};
}

bool near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

Area onWindow(const app::UiPlacement& placement, const platform::Rect& ui, int inset) {
  // UI y grows upwards, so the top edge is y + height.
  platform::Vec2 topLeft = placement.toWindow({ui.x, ui.y + ui.height});
  platform::Vec2 bottomRight = placement.toWindow({ui.x + ui.width, ui.y});
  // Rounding inwards drops partly covered pixels: edges 10.2 and 20.8 with inset 1 give 12 and 19,
  // hence pixels 12 to 18.
  return {static_cast<int>(std::ceil(topLeft.x)) + inset, static_cast<int>(std::ceil(topLeft.y)) + inset,
          static_cast<int>(std::floor(bottomRight.x)) - inset, static_cast<int>(std::floor(bottomRight.y)) - inset};
}

namespace {

template <class Visit>
void eachPixel(const platform::Pixels& frame, Area area, Visit&& visit) {
  const int right = std::min(area.right, frame.width), bottom = std::min(area.bottom, frame.height);
  for (int y = std::max(area.top, 0); y < bottom; ++y)
    for (int x = std::max(area.left, 0); x < right; ++x) visit(pixel(frame, x, y));
}

}  // namespace

Rgb commonest(const platform::Pixels& frame, Area area) {
  std::map<std::tuple<int, int, int>, int> counts;
  eachPixel(frame, area, [&](Rgb c) { ++counts[{c.r, c.g, c.b}]; });
  if (counts.empty()) throw std::invalid_argument("the area holds no pixel of the frame");
  // On a tie the first key in map order wins, that is the lowest red, then green, then blue.
  auto most = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; });
  auto [r, g, b] = most->first;
  return {r, g, b};
}

double share(const platform::Pixels& frame, Area area, Rgb colour, int tolerance) {
  int all = 0, matching = 0;
  eachPixel(frame, area, [&](Rgb c) {
    ++all;
    matching += near(c, colour, tolerance) ? 1 : 0;
  });
  // An area without pixels yields 0 here, where commonest throws.
  return all ? static_cast<double>(matching) / all : 0;
}

bool litFrom(Rgb seen, platform::Color albedo, double spread) {
  const double s[] = {static_cast<double>(seen.r), static_cast<double>(seen.g), static_cast<double>(seen.b)};
  const double a[] = {albedo.r, albedo.g, albedo.b};
  double sa = 0, aa = 0, ss = 0;
  for (int i = 0; i < 3; ++i) {
    sa += s[i] * a[i];
    aa += a[i] * a[i];
    ss += s[i] * s[i];
  }
  // Black has no hue and would divide by zero below, so it matches only black.
  if (aa == 0 || ss == 0) return aa == ss;
  // The least-squares brightness: seen (100, 50, 0) with albedo (1, 0.5, 0) gives 125 / 1.25 =
  // 100, leaving no remainder.
  const double k = sa / aa;
  double away = 0;
  for (int i = 0; i < 3; ++i) away += (s[i] - k * a[i]) * (s[i] - k * a[i]);
  return std::sqrt(away) <= spread * std::sqrt(ss);
}

}  // namespace probes
