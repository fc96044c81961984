/*
 * Streams 16-bit samples to disk behind a 44-byte header that is written twice: at construction
 * with a data size of zero, which reserves its space, and again from close(), once samples_ holds
 * the final count. append() writes at the current position, so writeHeader() has to leave it at
 * the end of the file.
 */
#include "platform/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace platform {

namespace {

constexpr std::uint32_t kHeaderBytes = 44;

// Low byte first, as WAV requires: 44100 (0xAC44) in 4 bytes gives 44 AC 00 00.
void put(std::vector<char>& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
void put(std::vector<char>& bytes, std::string_view tag) { bytes.insert(bytes.end(), tag.begin(), tag.end()); }

}  // namespace

WavWriter::WavWriter(const std::filesystem::path& file, int sampleRate, int channels)
    : out_(file, std::ios::binary | std::ios::trunc), file_(file), rate_(sampleRate), channels_(channels) {
  if (!out_) throw std::runtime_error(fmt::format("cannot write the sound file '{}'", file.string()));
  writeHeader();
}

WavWriter::~WavWriter() {
  try {
    close();
  } catch (const std::runtime_error&) {
    // The destructor has no one to tell; close() reports the same failure to a caller.
  }
}

void WavWriter::writeHeader() {
  // The size fields are 32 bits wide, so a longer recording holds at the largest data size that
  // still lets the RIFF size below fit.
  const auto data = static_cast<std::uint32_t>(std::min<std::uint64_t>(samples_ * 2, 0xFFFFFFFFu - kHeaderBytes));
  const auto channels = static_cast<std::uint32_t>(channels_);
  const auto rate = static_cast<std::uint32_t>(rate_);
  std::vector<char> h;
  put(h, "RIFF");
  // The RIFF size leaves out its own tag and size field: 1000 samples give 36 + 2000 = 2036.
  put(h, kHeaderBytes - 8 + data, 4);
  put(h, "WAVEfmt ");
  put(h, 16, 4);  // the format chunk's size
  put(h, 1, 2);   // integer PCM
  put(h, channels, 2);
  put(h, rate, 4);
  put(h, rate * channels * 2, 4);  // bytes a second
  put(h, channels * 2, 2);         // bytes a frame
  put(h, 16, 2);                   // bits a sample
  put(h, "data");
  put(h, data, 4);
  out_.seekp(0);
  out_.write(h.data(), static_cast<std::streamsize>(h.size()));
  out_.seekp(0, std::ios::end);
}

void WavWriter::append(const float* samples, std::size_t count) {
  std::vector<char> bytes;
  bytes.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    // Scaling by 32767 keeps both ends within 16 bits; -1 becomes -32767, stored as the bytes 01
    // 80.
    const long v = std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
    put(bytes, static_cast<std::uint32_t>(v), 2);
  }
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  samples_ += count;
}

void WavWriter::close() {
  // A second call does nothing, so the destructor can follow an explicit close().
  if (!out_.is_open()) return;
  writeHeader();
  out_.close();
  if (!out_) throw std::runtime_error(fmt::format("the sound file '{}' could not be written", file_.string()));
}

}  // namespace platform
