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
  platform::Vec2 topLeft = placement.toWindow({ui.x, ui.y + ui.height});
  platform::Vec2 bottomRight = placement.toWindow({ui.x + ui.width, ui.y});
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
  if (aa == 0 || ss == 0) return aa == ss;
  const double k = sa / aa;
  double away = 0;
  for (int i = 0; i < 3; ++i) away += (s[i] - k * a[i]) * (s[i] - k * a[i]);
  return std::sqrt(away) <= spread * std::sqrt(ss);
}

double Sound::rms(double from, double to) const {
  auto index = [&](double t) {
    return std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0.0, t) * rate), 0, samples.size());
  };
  const std::size_t begin = index(from), end = index(to);
  if (end <= begin) return 0;
  double sum = 0;
  for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return std::sqrt(sum / static_cast<double>(end - begin)) / 32768.0;
}

namespace {

std::uint32_t little(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

}  // namespace

Sound readWav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  auto fail = [&](const std::string& what) { return std::runtime_error(file.string() + ": " + what); };
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    throw fail("not a WAV file");
  Sound sound;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::size_t size = little(bytes, at + 4, 4), body = at + 8;
    if (body + size > bytes.size()) throw fail("chunk '" + id + "' runs past the end");
    if (id == "fmt ") {
      if (size < 16 || little(bytes, body, 2) != 1 || little(bytes, body + 2, 2) != 1 || little(bytes, body + 14, 2) != 16)
        throw fail("not 16-bit mono PCM");
      sound.rate = static_cast<int>(little(bytes, body + 4, 4));
    } else if (id == "data") {
      sound.samples.resize(size / 2);
      std::memcpy(sound.samples.data(), bytes.data() + body, sound.samples.size() * 2);
    }
    at = body + size + (size & 1);
  }
  if (sound.rate <= 0) throw fail("no format chunk");
  return sound;
}

}  // namespace probes
