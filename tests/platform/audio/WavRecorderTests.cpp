/*
 * Runs a small audio world with a `WavRecorder` as its output, then reads the finished file back
 * as raw bytes. `record` does the run and checks the file's size against the world's real time;
 * the tests look at the header fields, the repeatability of the samples and the error for a path
 * that cannot be opened. The recorder must be closed before the file is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "AudioClipFixture.h"
#include "platform/audio/WavRecorder.h"

using namespace platform;
using testing_support::AudioWorld;
using testing_support::squareClip;

namespace {

// Binary mode keeps sample bytes that look like line ends intact. A file that does not open gives
// an empty string.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Reads `size` bytes as a little-endian number, starting from the highest byte: 80 BB 00 00 gives
// 0xBB80, 48000. The cast to unsigned char stops bytes from 0x80 up from being sign-extended into
// the result.
std::uint32_t field(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

// Records `frames` frames at `fps` of a looping tone that plays from the first frame.
std::string record(double fps, int frames) {
  AudioWorld a;
  const auto file = a.dir.path() / "out.wav";
  WavRecorder& recorder = a.use(std::make_unique<WavRecorder>(a.dir.path(), file));
  a.world.setFps(fps);
  AudioSource& s = a.source("Music", squareClip(0.5, true));
  s.loop = true;
  s.play();
  a.world.runFrames(frames / 2);
  // The change halfway makes a level change part of each recording; a run of one frame gets it
  // before its only frame.
  s.setVolume(0.5f);
  a.world.runFrames(frames - frames / 2);
  const auto due = static_cast<std::uint32_t>(std::llround(a.world.time().realtime() * kSampleRate));
  recorder.close();
  std::string bytes = readFile(file);
  // The header takes 44 bytes and each mono sample 2, so one second owes 96044 bytes.
  EXPECT_EQ(bytes.size(), 44 + 2 * due) << "every sample the run's real time owes, no more";
  return bytes;
}

TEST(WavRecorder, WritesAValidHeaderAndTheSamplesRealTimeOwes) {
  // At 7 and 144 frames a second a frame is not a whole number of samples (48000 / 7 = 6857.14),
  // so rounding each frame on its own would drift from the total.
  for (auto [fps, frames] : {std::pair{60.0, 120}, {7.0, 50}, {144.0, 1000}, {30.0, 1}}) {
    const std::string wav = record(fps, frames);
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // A RIFF size leaves out the tag and the size field itself, 8 bytes in all.
    EXPECT_EQ(field(wav, 4, 4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(field(wav, 16, 4), 16u);
    EXPECT_EQ(field(wav, 20, 2), 1u) << "integer PCM";
    EXPECT_EQ(field(wav, 22, 2), 1u) << "mono";
    EXPECT_EQ(field(wav, 24, 4), 48000u);
    // Bytes a second: 48000 samples of 2 bytes.
    EXPECT_EQ(field(wav, 28, 4), 96000u);
    EXPECT_EQ(field(wav, 32, 2), 2u);
    EXPECT_EQ(field(wav, 34, 2), 16u);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(field(wav, 40, 4), wav.size() - 44);
  }
}

TEST(WavRecorder, IdenticalRunsWriteIdenticalSoundingFiles) {
  const std::string first = record(60, 90), second = record(60, 90);
  EXPECT_EQ(first, second);
  // Sample 10 starts at byte 64. Half of 32768 is 16384; a negative half would read as 49152, as
  // `field` is unsigned.
  EXPECT_EQ(field(first, 44 + 2 * 10, 2), 16384u) << "the tone at half scale";
}

TEST(WavRecorder, AFileThatCannotBeCreatedIsNamed) {
  AudioWorld a;
  const auto file = a.dir.path() / "missing" / "out.wav";
  try {
    // The folder "missing" is never made, so the constructor itself must throw.
    WavRecorder recorder(a.dir.path(), file);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "cannot write the sound file '" + file.string() + "'");
  }
}

}  // namespace
