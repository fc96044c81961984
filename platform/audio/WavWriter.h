#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace platform {

// A 16-bit PCM WAV file written as samples arrive; the header's sizes are filled in at close.
class WavWriter {
public:
  // A std::runtime_error naming the file when it cannot be created.
  WavWriter(const std::filesystem::path& file, int sampleRate, int channels);
  // Closes the file; call close() first to hear of a failed write.
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Interleaved samples in -1..1; values outside are clamped.
  void append(const float* samples, std::size_t count);
  // Writes the header's sizes; a std::runtime_error naming the file when writing failed.
  void close();
  std::uint64_t samplesWritten() const { return samples_; }

private:
  void writeHeader();

  std::ofstream out_;
  std::filesystem::path file_;
  int rate_;
  int channels_;
  std::uint64_t samples_ = 0;
};

}  // namespace platform
