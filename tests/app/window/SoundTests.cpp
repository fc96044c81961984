// What a person hears, from the WAV file a run records of its mix (`run --audio-out`).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "Probes.h"
#include "app/Runner.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

constexpr double kTap = 3;     // the settings button
constexpr double kToggle = 5;  // the sound button in the settings dialog
constexpr double kEnd = 7;

// A run of the menu that taps `script`'s buttons, recorded to `wav`.
void recordMenu(const std::string& script, const std::filesystem::path& wav) {
  TempDir profile;
  app::RunOptions o;
  o.profile = profile.path();
  o.scene = 1;
  o.presets = {{"PrivacyPolicy", "int", "1"}};
  o.input = profile.write("in.jsonl", script);
  o.audioOut = wav;
  std::ostringstream trace;
  app::HeadlessGame(o, trace).run(kEnd);
}

std::string tapAt(double at, const std::string& path) {
  return R"({"at":)" + std::to_string(at) + R"(,"tap":")" + path + "\"}\n";
}

std::string bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The music plays from the start until the sound is switched off; the button's click stands out
// of it right after the tap; after the toggle nothing sounds.
TEST(MenuSound, MusicThroughoutAClickAtTheTapAndSilenceAfterTheSoundToggle) {
  TempDir files;
  recordMenu(tapAt(kTap, "Canvas/Menu/SettingsButton") + tapAt(kToggle, "Canvas/Settings/SoundButton"),
             files.path() / "menu.wav");
  const probes::Sound sound = probes::readWav(files.path() / "menu.wav");
  ASSERT_GE(sound.samples.size(), static_cast<std::size_t>(sound.rate * (kEnd - 0.1)));

  for (double t = 0.5; t + 0.5 <= kToggle; t += 0.5) EXPECT_GT(sound.rms(t, t + 0.5), 0.03) << "music at " << t << " s";
  const double before = sound.rms(kTap - 0.15, kTap), after = sound.rms(kTap, kTap + 0.15);
  EXPECT_GT(after, before * 1.3) << "RMS before the tap " << before << ", after " << after;
  EXPECT_EQ(sound.rms(kToggle + 0.05, kEnd - 0.05), 0);
}

TEST(MenuSound, TwoRunsOfOneScriptRecordTheSameBytes) {
  TempDir files;
  const std::string script = tapAt(kTap, "Canvas/Menu/SettingsButton");
  recordMenu(script, files.path() / "a.wav");
  recordMenu(script, files.path() / "b.wav");
  const std::string a = bytesOf(files.path() / "a.wav");
  EXPECT_GT(a.size(), 44u);
  EXPECT_TRUE(a == bytesOf(files.path() / "b.wav"));
}

}  // namespace
