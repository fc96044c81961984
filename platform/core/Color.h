#pragma once

namespace platform {

// An RGBA colour, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kBlack{0, 0, 0, 1};

}  // namespace platform
