// The stored volumes as a person hears them, from the WAV file a run records of its mix.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Probes.h"
#include "app/Runner.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

constexpr double kClickAt = 1.5;  // the settings button's click
constexpr double kRunEnds = 3;

// A run of the menu on a profile holding `volumes`, with one click over the music.
probes::Sound recordWithVolumes(const std::vector<app::Preset>& volumes) {
  TempDir profile;
  app::RunOptions o;
  o.profile = profile.path();
  o.scene = 1;
  o.presets = {{"PrivacyPolicy", "int", "1"}};
  o.presets.insert(o.presets.end(), volumes.begin(), volumes.end());
  const std::string tap = R"({"at":)" + std::to_string(kClickAt) + R"(,"tap":"Canvas/Menu/SettingsButton"})";
  o.input = profile.write("in.jsonl", tap + "\n");
  o.audioOut = profile.path() / "mix.wav";
  std::ostringstream trace;
  app::HeadlessGame(o, trace).run(kRunEnds);
  return probes::readWav(*o.audioOut);
}

app::Preset storedVolume(const char* key, const char* value) { return {key, "float", value}; }

struct Case {
  const char* name;
  std::vector<app::Preset> volumes, against;
  double from, to;  // the part of the run compared
  double ratio;     // of the RMS of the one to the other's
};

class StoredVolume : public testing::TestWithParam<Case> {};

TEST_P(StoredVolume, ScalesTheMixedSoundItGoverns) {
  const Case& c = GetParam();
  const double heard = recordWithVolumes(c.volumes).rms(c.from, c.to);
  const double reference = recordWithVolumes(c.against).rms(c.from, c.to);
  ASSERT_GT(reference, 0.01) << "something sounds in the part compared";
  EXPECT_NEAR(heard / reference, c.ratio, 0.02) << "RMS " << heard << " against " << reference;
}

// The music alone sounds before the click; the click alone where the music is silenced.
INSTANTIATE_TEST_SUITE_P(
    Menu, StoredVolume,
    testing::Values(Case{"MasterHalvesTheMusic", {storedVolume("Vol", "0.5")}, {}, 0.5, kClickAt, 0.5},
                    Case{"MusicHalvesTheMusic", {storedVolume("MusicVol", "0.5")}, {}, 0.5, kClickAt, 0.5},
                    Case{"EffectsLeaveTheMusic", {storedVolume("SFXVol", "0.25")}, {}, 0.5, kClickAt, 1},
                    Case{"EffectsHalveTheClick", {storedVolume("MusicVol", "0"), storedVolume("SFXVol", "0.5")},
                         {storedVolume("MusicVol", "0")}, kClickAt, kClickAt + 0.08, 0.5},
                    Case{"MasterHalvesTheClick", {storedVolume("MusicVol", "0"), storedVolume("Vol", "0.5")},
                         {storedVolume("MusicVol", "0")}, kClickAt, kClickAt + 0.08, 0.5}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
