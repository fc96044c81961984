#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "AudioClipFixture.h"
#include "platform/audio/SdlAudioOutput.h"

using namespace platform;
using testing_support::AudioWorld;
using testing_support::squareClip;

namespace {

// Chooses SDL's audio driver for one test.
class SdlDriver {
public:
  explicit SdlDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
  ~SdlDriver() {
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }
};

TEST(SdlAudioOutput, PlaysOnTheDummyDevice) {
  SdlDriver driver("dummy");
  std::ostringstream report;
  AudioWorld a;
  std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::open(a.dir.path(), report);
  ASSERT_TRUE(output) << report.str();
  a.use(std::move(output));
  a.source("Tone", squareClip(0.2)).play();
  a.world.runFrames(3);
  EXPECT_EQ(report.str(), "");
}

// The loudest sample the disk driver has written so far.
double recordedPeak(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  for (float x; in.read(reinterpret_cast<char*>(&x), sizeof x);) samples.push_back(x);
  return measure(samples.data(), samples.size()).peak;
}

TEST(SdlAudioOutput, TheDiskDriverRecordsTheMix) {
  SdlDriver driver("disk");
  AudioWorld a;
  const auto file = a.dir.path() / "device.raw";
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::open(a.dir.path());
    ASSERT_TRUE(output);
    AudioSource& s = a.source("Tone", squareClip(0.5, true));
    s.loop = true;
    output->play(s);
    // The driver writes in real time; a busy machine may take a while to reach the tone. The play
    // starts at the end of a frame once its clip is rendered.
    for (int i = 0; i < 100 && recordedPeak(file) < 0.49; ++i) {
      output->endFrame(0.05);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    output->stop(s);
  }
  EXPECT_NEAR(recordedPeak(file), 0.5, 1e-4);
}

TEST(SdlAudioOutput, WithoutADeviceReportsOnceAndLeavesTheGameSilent) {
  SdlDriver driver("no-such-driver");
  std::ostringstream report;
  AudioWorld a;
  std::unique_ptr<SdlAudioOutput> output = SdlAudioOutput::open(a.dir.path(), report);
  EXPECT_FALSE(output);
  const std::string line = report.str();
  EXPECT_EQ(line.rfind("sound off: no audio driver starts (", 0), 0u) << line;
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
  a.world.provide(std::make_unique<Audio>(a.world, std::move(output)));
  AudioSource& s = a.source("Tone", squareClip(0.2));
  s.play();
  a.world.runFrames(3);
  EXPECT_TRUE(s.isPlaying()) << "the engine keeps the sound's state";
}

}  // namespace
