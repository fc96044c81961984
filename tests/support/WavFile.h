#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

// A recording as a test hears it: a 16-bit mono WAV file read back, measured in windows of time.
namespace testing_support {

// A 16-bit mono WAV file's samples; a std::runtime_error naming the file when it is not one.
struct Sound {
  int rate = 0;
  std::vector<std::int16_t> samples;
  // The root mean square of the samples from `from` to `to` seconds, 0..1.
  double rms(double from, double to) const;
};

inline double Sound::rms(double from, double to) const {
  auto index = [&](double t) {
    return std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0.0, t) * rate), 0, samples.size());
  };
  const std::size_t begin = index(from), end = index(to);
  if (end <= begin) return 0;
  double sum = 0;
  for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return std::sqrt(sum / static_cast<double>(end - begin)) / 32768.0;
}

namespace wav_detail {

inline std::uint32_t little(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

}  // namespace wav_detail

inline Sound readWav(const std::filesystem::path& file) {
  using wav_detail::little;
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

}  // namespace testing_support
