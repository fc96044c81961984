#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

// Sound as the audio layer renders and mixes it: mono float samples in -1..1 at one fixed rate.
inline constexpr int kSampleRate = 48000;
using Pcm = std::vector<float>;
// The longest clip that is rendered; a longer one is silent.
inline constexpr double kLongestClipSeconds = 600;

// How loud a stretch of sound is: its root mean square and its largest magnitude.
struct Loudness {
  double rms = 0;
  double peak = 0;
};

inline Loudness measure(const float* samples, std::size_t count) {
  Loudness l;
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) {
    sum += double(samples[i]) * samples[i];
    l.peak = std::max(l.peak, double(std::abs(samples[i])));
  }
  l.rms = count ? std::sqrt(sum / double(count)) : 0;
  return l;
}

}  // namespace platform
