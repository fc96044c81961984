// The shipped levels' own sounds: the music a kind of level plays, the bicycle as it rolls, and the
// crowd at a lost level.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/bicycle/BikeRun.h"
#include "game/gameplay/GameplayScript_Handler.h"
#include "platform/audio/AudioSource.h"
#include "support/GameRun.h"
#include "support/TempDir.h"
#include "support/TraceLog.h"
#include "support/WavFile.h"

using testing_support::GameRun;

namespace {

// The trailing space is part of the prefix, so cutting the prefix off a trace line leaves just the
// action, such as "volume 0.8".
constexpr const char* kMusic = "sound SoundManager/Music ";

// One level and the exact music lines expected for it, in order, from leaving the menu until the
// menu is back.
struct LevelKind {
  const char* name;
  int level;
  std::vector<std::string> music;  // the music source's lines once the gameplay scene starts
};

class LevelMusicByKind : public ::testing::TestWithParam<LevelKind> {};

// From the menu (which holds the sound manager) into the level, and back home.
TEST_P(LevelMusicByKind, TheLevelsMusicFollowsTheGameplayMusicAndGivesItBack) {
  const LevelKind& k = GetParam();
  // Scene 2 is loaded for every case; the level played in it comes from the SelectedLevel preset,
  // which has to be in place before the game starts.
  GameRun run(1, {app::parsePreset("PrivacyPolicy=int:1"), app::parsePreset("SelectedLevel=int:" + std::to_string(k.level))});
  run.frames(2);
  // Counts the music lines the menu has already produced. They are erased from the front of the
  // list later, so the comparison begins at the stop of the menu music.
  const int menuLines = run.count(kMusic);
  run.world().loadScene(2);
  run.frames(3);
  run.world().loadScene(1);
  run.frames(2);
  std::vector<std::string> music;
  for (const std::string& e : run.events())
    if (e.rfind(kMusic, 0) == 0) music.push_back(e.substr(std::string(kMusic).size()));
  music.erase(music.begin(), music.begin() + menuLines);
  EXPECT_EQ(music, k.music);
}

const std::vector<std::string> kGameplayThenMenu{"stop audio/menu_music.clip.json",     "play audio/gameplay_music.clip.json",
                                                 "volume 0.8",                          "stop audio/gameplay_music.clip.json",
                                                 "play audio/menu_music.clip.json",     "volume 1"};

// The level's own clip sits between two spells of gameplay music. No volume line follows the
// second gameplay start, so the traced volume goes from 0 straight to 1 at the menu.
std::vector<std::string> withLevelMusic(const std::string& clip) {
  return {"stop audio/menu_music.clip.json",     "play audio/gameplay_music.clip.json",
          "volume 0.8",                          "stop audio/gameplay_music.clip.json",
          "play audio/" + clip,                  "volume 0",
          "stop audio/" + clip,
          "play audio/gameplay_music.clip.json", "stop audio/gameplay_music.clip.json",
          "play audio/menu_music.clip.json",     "volume 1"};
}

// The case name becomes part of the test's name, so it may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Sound, LevelMusicByKind,
                         testing::Values(LevelKind{"Hurdles", 0, kGameplayThenMenu},
                                         LevelKind{"SchoolDay", 1, withLevelMusic("school_music.clip.json")},
                                         LevelKind{"BicycleRace", 6, kGameplayThenMenu},
                                         LevelKind{"BehindTheGym", 5, withLevelMusic("fight_music.clip.json")},
                                         LevelKind{"ChampionshipFinal", 8, withLevelMusic("fight_music.clip.json")}),
                         [](const auto& p) { return std::string(p.param.name); });

// Pedal from a stand, coast, then skid on the rear brake until the bicycle stands.
TEST(BicycleSound, TheChainRunsWhilePedallingTheFreewheelTicksWhileCoastingAndTheSkidOnTheBrake) {
  using namespace bike_testing;
  // The input drives the whole ride: the Vertical axis goes to 1 at 1 s and back to 0 at 4 s, and
  // X is held from 6 s.
  BikeRun run(at(1, axis("Vertical", 1)) + at(4, axis("Vertical", 0)) + at(6, vkey("X", true)));
  constexpr const char* kChain = "sound rigid_bike play audio/bike_chain.clip.json";
  constexpr const char* kFreewheel = "sound rigid_bike play audio/bike_freewheel.clip.json";
  // The bicycle carries several audio sources, so the chain's is picked by its clip. Finding none
  // throws, which fails the test instead of dereferencing null.
  auto chainSource = [&]() -> const platform::AudioSource& {
    for (auto* s : run.object("rigid_bike").getComponents<platform::AudioSource>())
      if (s->clip() && s->clip()->path == "audio/bike_chain.clip.json") return *s;
    throw std::runtime_error("no chain source");
  };
  run.until(1.5);
  EXPECT_EQ(run.run->count(kChain), 1);
  EXPECT_EQ(run.run->count(kFreewheel), 0);
  // Taken half a second into pedalling as the baseline for the faster chain at 3.9 s.
  const float slow = chainSource().pitch;
  run.until(3.9);
  EXPECT_GT(chainSource().pitch, slow) << "the chain runs faster with the bicycle";
  // The axis is released at 4 s. At 4.2 s the freewheel must still be silent and by 5 s it must
  // have started, so the delay has to lie between 0.2 s and 1 s.
  run.until(4.2);
  EXPECT_EQ(run.run->count(kFreewheel), 0) << "a moment off the pedals is not yet coasting";
  run.until(5);
  EXPECT_EQ(run.run->count("sound rigid_bike stop audio/bike_chain.clip.json"), 1);
  EXPECT_EQ(run.run->count(kFreewheel), 1);
  run.until(9);
  // The skid may start more than once, so only its presence is required, while the freewheel must
  // stop exactly once.
  EXPECT_GT(run.run->count("sound rigid_bike play audio/bike_skid.clip.json"), 0);
  EXPECT_FLOAT_EQ(run.bike().bikeSpeed, 0);
  EXPECT_EQ(run.run->count("sound rigid_bike stop audio/bike_freewheel.clip.json"), 1) << "silent once it stands";
}

// The same ride recorded: the bicycle test scene holds no music, so the recording is the bicycle's.
TEST(BicycleSound, TheRecordingHoldsTheChainTheFreewheelAndTheSkidThenSilenceOnceTheBicycleStands) {
  using namespace bike_testing;
  // The directory holds the profile, the input and the recording, so it has to live until the WAV
  // file has been read.
  testing_support::TempDir dir;
  app::RunOptions o;
  o.profile = dir.path();
  o.sceneFile = "scenes/tests/Bicycle.json";
  o.trace = "-";
  o.input = dir.write("in.jsonl", at(1, axis("Vertical", 1)) + at(4, axis("Vertical", 0)) + at(6, vkey("X", true)));
  o.audioOut = dir.path() / "ride.wav";
  std::ostringstream out;
  // The game is a temporary that is gone when this statement ends, before the trace and the
  // recording are read.
  app::HeadlessGame(o, out).run(11);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // Finds the first trace line with this event and parses the number after the line's first space
  // as its time. A missing event records a failure and gives 0, so the test carries on.
  auto secondsOf = [&](const std::string& event) {
    for (const std::string& l : lines)
      if (testing_support::TraceLog::event(l) == event) return std::stod(l.substr(l.find(' ') + 1));
    ADD_FAILURE() << "no " << event;
    return 0.0;
  };
  const double chain = secondsOf("sound rigid_bike play audio/bike_chain.clip.json");
  const double coast = secondsOf("sound rigid_bike play audio/bike_freewheel.clip.json");
  const double skid = secondsOf("sound rigid_bike play audio/bike_skid.clip.json");
  const double stands = secondsOf("sound rigid_bike stop audio/bike_freewheel.clip.json");
  const testing_support::Sound ride = testing_support::readWav(*o.audioOut);
  EXPECT_EQ(ride.rms(0, chain), 0) << "silent before the pedals turn";
  // The 0.1 s margins keep the start of one sound and the change to the next out of the measured
  // span.
  EXPECT_GT(ride.rms(chain + 0.1, coast - 0.1), 0.01) << "the chain";
  EXPECT_GT(ride.rms(coast + 0.1, skid), 0.01) << "the freewheel";
  EXPECT_GT(ride.rms(skid, skid + 0.3), ride.rms(coast + 0.1, skid)) << "the skid over the freewheel";
  // Measuring starts 0.7 s after the freewheel's stop, leaving room for a fading tail, because the
  // level must be exactly 0 up to the end of the run at 11 s.
  EXPECT_EQ(ride.rms(stands + 0.7, 11), 0) << "silent once it stands";
}

}  // namespace

namespace {

struct LossCase {
  const char* name;
  bool bannerShown;      // the hurdles' loser banner went up before the failure was reported
  const char* groaning;  // the one source that groans
};

class CrowdGroanAtALoss : public ::testing::TestWithParam<LossCase> {};

// The crowd groans once at a lost level: as the failure is reported, unless the loss's own banner
// already groaned.
TEST_P(CrowdGroanAtALoss, GroansOnceAsTheFailureIsReported) {
  constexpr const char* kGroan = "play audio/crowd_groan.clip.json";
  GameRun run(2, {app::parsePreset("SelectedLevel=int:0")});
  run.until(0.5);
  // The banner goes up a frame before the report, so its groan is already in the trace when the
  // failure arrives.
  if (GetParam().bannerShown) run.object("Levels/Level4/Canvas/LoserBanner").setActive(true);
  run.frames(1);
  run.object("GameController").getComponent<GameplayScript_Handler>()->levelFail_CompleteStatusEvent(false);
  run.frames(1);
  int groans = 0;
  // Groans are counted over all sources first, then for the expected one. The second check alone
  // would miss an extra groan from another object.
  for (const std::string& e : run.events())
    if (e.find(kGroan) != std::string::npos) ++groans;
  EXPECT_EQ(groans, 1);
  EXPECT_EQ(run.count(std::string("sound ") + GetParam().groaning + " " + kGroan), 1);
}

INSTANTIATE_TEST_SUITE_P(Sound, CrowdGroanAtALoss,
                         testing::Values(LossCase{"AtTheReport", false, "GameController"},
                                         LossCase{"AtTheBannerOnly", true, "Levels/Level4"}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
