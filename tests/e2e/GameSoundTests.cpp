// The game as heard: the built-in player's whole game, and two levels played to a loss from a
// script, each recorded to WAV once as shipped and once with the effects volume stored at 0. Each of the game's moments plays its sound in the frame the
// moment comes (the trace), and the recording holds the clip from then on: projected on the clip's
// own samples there, it gives back the clip's loudness while the other sounds give next to nothing.
// An effect is what the recording with the effects volume at 0 lacks, so it is measured in the
// difference of the two, where the music cancels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/autoplay/Autoplay.h"
#include "platform/audio/Synth.h"
#include "platform/core/Assets.h"
#include "platform/store/PrefsStore.h"
#include "support/TempDir.h"
#include "support/TraceLog.h"
#include "support/WavFile.h"

namespace {

constexpr double kFps = 60;  // the built-in player's

using testing_support::Sound;
using testing_support::TempDir;
using testing_support::TraceLog;

// Objects whose showing or state marks a moment.
const std::vector<std::string> kMarkers{
    "Levels/Level4/raceMainPlayer",     "Levels/Level4/Canvas/WinnerBanner", "Levels/Level5/swimAiPlayer1",
    "Levels/Level6/fight6AiPlayer/Fist", "Levels/Level3/JavelinInFlight",     "Levels/Level3/LandedJavelinGood",
    "Levels/Level2/MathsExam",          "Canvas/MathsPaper",                 "Canvas/JavelinMissed",
    "Canvas/CompleteScreen",            "Canvas/FailedScreen",               "CutScenes/Start7/Lights/Green"};

struct Recording {
  std::vector<std::string> trace;
  Sound sound;
};

void muteEffects(const std::filesystem::path& profile) {
  auto store = platform::PrefsStore::open(profile, [](const std::string& e) { ADD_FAILURE() << e; });
  store->setFloat("SFXVol", 0);
}

Recording readRecording(std::istream& trace, const std::filesystem::path& wav) {
  Recording r;
  for (std::string line; std::getline(trace, line);) r.trace.push_back(line);
  r.sound = testing_support::readWav(wav);
  return r;
}

Recording playRecorded(bool effectsOn) {
  TempDir dir;
  app::AutoplayOptions options;
  options.profile = dir.path() / "profile";
  options.assets = SCHOOLYARD_SHIPPED_ASSETS;
  options.trace = (dir.path() / "trace.txt").string();
  options.audioOut = dir.path() / "game.wav";
  options.watch = kMarkers;
  if (!effectsOn) muteEffects(options.profile);
  std::ostringstream report;
  EXPECT_EQ(app::autoplay(options, report), 0) << report.str();
  std::ifstream in(*options.trace);
  return readRecording(in, *options.audioOut);
}

// A level played from a script until some time after it is lost.
struct LostLevel {
  int level;
  std::string input;
  double seconds;
};

// The championship final with no input: the champion knocks the player out.
const LostLevel kLostFight{8, "", 30};
// The checkpoint ride: the objective closed, pedalling from when the controls show, and a hard
// turn at speed that throws the rider off.
const LostLevel kLostRide{3,
                          R"({"at":9.05,"key":"Enter","action":"press"}
{"at":9.1,"key":"Enter","action":"release"}
{"at":35.4,"vkey":"Up","action":"press"}
{"at":45,"vkey":"Right","action":"press"}
)",
                          51};

Recording levelRecorded(const LostLevel& lost) {
  TempDir dir;
  app::RunOptions o;
  o.profile = dir.path() / "profile";
  o.assets = SCHOOLYARD_SHIPPED_ASSETS;
  o.scene = 2;
  o.presets = {app::parsePreset("SelectedLevel=int:" + std::to_string(lost.level))};
  o.input = dir.write("in.jsonl", lost.input);
  o.trace = "-";
  o.audioOut = dir.path() / "level.wav";
  std::stringstream trace;
  app::HeadlessGame(o, trace).run(lost.seconds);
  return readRecording(trace, *o.audioOut);
}

long frameOf(const std::string& line) { return std::stol(line.substr(0, line.find(' '))); }
// Where the line's frame starts in the recording, in the frames' exact time (the trace rounds it).
double secondsOf(const std::string& line) { return static_cast<double>(frameOf(line)) / kFps; }

// The first line whose event starts with `event` from frame `from` on.
std::optional<std::string> first(const std::vector<std::string>& trace, const std::string& event, long from = 0) {
  for (const std::string& l : trace)
    if (frameOf(l) >= from && TraceLog::event(l).rfind(event, 0) == 0) return l;
  return std::nullopt;
}

// What one recording holds and the other does not, sample by sample.
Sound difference(const Sound& a, const Sound& b) {
  Sound d;
  d.rate = a.rate;
  d.samples.resize(std::min(a.samples.size(), b.samples.size()));
  for (std::size_t i = 0; i < d.samples.size(); ++i)
    d.samples[i] = static_cast<std::int16_t>(std::clamp(a.samples[i] - b.samples[i], -32768, 32767));
  return d;
}

// The clip's samples as the game renders them.
platform::Pcm clipSamples(const std::string& path) {
  platform::Assets assets;
  assets.setRoot(SCHOOLYARD_SHIPPED_ASSETS);
  const auto clip = assets.load<platform::AudioClip>(path);
  return platform::renderSynth(platform::readClipSynth(SCHOOLYARD_SHIPPED_ASSETS, path).value(), clip->length);
}

// How loud the clip is in the recording when it starts `t` seconds in: the recording projected on
// the clip's first `seconds` of samples, at the best of the few samples around `t` (a frame's start
// rounds to a sample).
double clipGainAt(const Sound& recording, const platform::Pcm& clip, double t, double seconds) {
  const auto n = std::min(clip.size(), static_cast<std::size_t>(seconds * recording.rate));
  double energy = 0;
  for (std::size_t i = 0; i < n; ++i) energy += double(clip[i]) * clip[i];
  const auto at = static_cast<long>(std::lround(t * recording.rate));
  double best = 0;
  for (long start = at - 4; start <= at + 4; ++start) {
    double dot = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const auto k = static_cast<std::size_t>(start) + i;
      if (start >= 0 && k < recording.samples.size()) dot += clip[i] * (recording.samples[k] / 32768.0);
    }
    best = std::max(best, dot / energy);
  }
  return best;
}

enum class Play { WholeGame, LostFight, LostRide };

// A play's recordings, made once for every test of the program. The whole game is recorded twice,
// and its effects are what the shipped recording holds beyond the quiet one. A level started on its
// own has no sound manager (the menu's), so it plays no music: its one recording is its effects.
struct Heard {
  Recording shipped;
  Recording quiet;  // the whole game's with the effects volume at 0; empty for a level
  Sound effects;
};

Heard levelHeard(const LostLevel& lost) {
  Recording r = levelRecorded(lost);
  Sound effects = r.sound;
  return {std::move(r), {}, std::move(effects)};
}

Heard hear(Play play) {
  switch (play) {
    case Play::LostFight: return levelHeard(kLostFight);
    case Play::LostRide: return levelHeard(kLostRide);
    case Play::WholeGame: break;
  }
  Heard h{playRecorded(true), playRecorded(false), {}};
  h.effects = difference(h.shipped.sound, h.quiet.sound);
  return h;
}

const Heard& heard(Play play = Play::WholeGame) {
  static std::map<Play, Heard> plays;
  auto it = plays.find(play);
  if (it == plays.end()) it = plays.emplace(play, hear(play)).first;
  return it->second;
}

struct Moment {
  const char* name;
  std::string source;  // the object that sounds
  std::string clip;
  std::string marker;  // the trace event of the moment; empty for a sound heard wherever it comes
  double within;       // seconds after the moment the sound may start
  double volume;       // the source's volume: the loudness the recording gives back
  Play play = Play::WholeGame;
};
void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

class GameMoment : public ::testing::TestWithParam<Moment> {};

TEST_P(GameMoment, PlaysItsSoundWhenItComesAndTheRecordingHoldsIt) {
  const Moment& m = GetParam();
  const Heard& h = heard(m.play);
  long from = 0;
  if (!m.marker.empty()) {
    const auto moment = first(h.shipped.trace, m.marker);
    ASSERT_TRUE(moment) << "no moment " << m.marker;
    from = frameOf(*moment);
  }
  const auto played = first(h.shipped.trace, "sound " + m.source + " play " + m.clip, from);
  ASSERT_TRUE(played) << "no " << m.clip << " from " << m.source << " from frame " << from;
  if (!m.marker.empty()) {
    EXPECT_LE(frameOf(*played) - from, static_cast<long>(m.within * kFps + 0.5)) << *played;
  }
  const double t = secondsOf(*played);
  const platform::Pcm clip = clipSamples(m.clip);
  constexpr double kMeasured = 1;  // seconds of the clip at most projected on
  EXPECT_NEAR(clipGainAt(h.effects, clip, t, kMeasured), m.volume, 0.25 * m.volume) << "at " << t << " s";
}

INSTANTIATE_TEST_SUITE_P(
    Sound, GameMoment,
    testing::Values(
        Moment{"StartWhistle", "Levels/Level4/raceMainPlayer", "audio/start_whistle.clip.json",
               "watch Levels/Level4/raceMainPlayer active true", 0, 1},
        Moment{"StepsOnTheTrack", "Levels/Level4/raceMainPlayer", "audio/step_track.clip.json",
               "watch Levels/Level4/raceMainPlayer active true", 1.5, 0.6},
        Moment{"StepsOnTiles", "Levels/Level2/Walker/Player", "audio/step_tiles.clip.json", "", 0, 0.6},
        // The four warm-up runners step together: footsteps follow their travel, not their posed feet.
        Moment{"StepsOnGrass", "Levels/Level10/WarmUp/WarmUpRunner1", "audio/step_grass.clip.json", "", 0, 4 * 0.25},
        Moment{"StepsOnWood", "Levels/Level2/GymArena/Rival", "audio/step_wood.clip.json", "", 0, 0.6},
        Moment{"BicycleRaceWhistle", "CutScenes/Start7/Lights/Green", "audio/start_whistle.clip.json",
               "watch CutScenes/Start7/Lights/Green active true", 0, 1},
        Moment{"DiveSplash", "Levels/Level5/swimAiPlayer1", "audio/dive_splash.clip.json",
               "watch Levels/Level5/swimAiPlayer1 Animator.state[0] jump", 0.45, 0.45},
        Moment{"Strokes", "Levels/Level5/swimAiPlayer1", "audio/swim_stroke.clip.json",
               "watch Levels/Level5/swimAiPlayer1 Animator.state[0] swim", 1.5, 0.45 * 0.6},
        Moment{"PunchSwing", "Levels/Level6/fight6AiPlayer", "audio/punch_swing.clip.json",
               "watch Levels/Level6/fight6AiPlayer/Fist active true", 0, 0.7 * 0.6},
        // A hit lands in the striker's frame; the fighter hit hears it by the next.
        Moment{"PunchHit", "Levels/Level6/fight6AiPlayer", "audio/punch_hit.clip.json",
               "event Levels/Level6/fight6AiPlayer FighterHealth onHealthChanged", 0.02, 0.7},
        Moment{"Block", "Levels/Level9/fightMainPlayer", "audio/punch_block.clip.json",
               "event Levels/Level9/fightMainPlayer FighterHealth onHealthChanged", 0.02, 0.7},
        Moment{"CheerAtAWin", "Levels/Level4", "audio/crowd_cheer.clip.json",
               "watch Levels/Level4/Canvas/WinnerBanner active true", 0, 1},
        Moment{"GroanAtAMiss", "Canvas/JavelinMissed", "audio/crowd_groan.clip.json",
               "watch Canvas/JavelinMissed active true", 0, 1},
        // Where a loss groaned at no moment of its own, the crowd groans as the failure is reported.
        Moment{"GroanAtALostFight", "GameController", "audio/crowd_groan.clip.json",
               "call levelFail_CompleteStatusEvent false", 0, 1, Play::LostFight},
        Moment{"GroanAtALostRide", "GameController", "audio/crowd_groan.clip.json",
               "call levelFail_CompleteStatusEvent false", 0, 1, Play::LostRide},
        Moment{"JavelinWhoosh", "Levels/Level3/JavelinInFlight", "audio/javelin_whoosh.clip.json",
               "watch Levels/Level3/JavelinInFlight active true", 0, 1},
        Moment{"JavelinLanding", "Levels/Level3/LandedJavelinGood", "audio/javelin_land.clip.json",
               "watch Levels/Level3/LandedJavelinGood active true", 0, 1},
        Moment{"PaperAtTheExam", "Canvas/MathsPaper", "audio/paper_rustle.clip.json",
               "watch Canvas/MathsPaper active true", 0, 1},
        Moment{"BellAtTheExam", "Levels/Level2/MathsExam", "audio/school_bell.clip.json",
               "watch Levels/Level2/MathsExam active true", 0, 1},
        Moment{"ButtonClick", "SoundManager/Sfx", "audio/button_click.clip.json",
               "event Canvas/Menu/PlayButton Button onClick", 0, 1},
        Moment{"CompleteJingle", "SoundManager/Jingles", "audio/level_complete.clip.json",
               "watch Canvas/CompleteScreen active true", 0, 1},
        Moment{"FailedJingle", "SoundManager/Jingles", "audio/level_failed.clip.json",
               "watch Canvas/FailedScreen active true", 0, 1}),
    [](const auto& p) { return std::string(p.param.name); });

// The pedals' chain plays at the bicycle's speed, not at its clip's pitch: heard as energy.
TEST(GameSound, TheBicyclesChainIsHeardWhileTheRiderPedals) {
  const auto played = first(heard().shipped.trace, "sound Levels/Level1/rigid_bike play audio/bike_chain.clip.json");
  ASSERT_TRUE(played);
  const double t = secondsOf(*played) + 1;
  EXPECT_GT(heard().effects.rms(t, t + 1), 0.005) << "at " << t << " s";
}

TEST(GameSound, TheEffectsVolumeTouchesTheSoundOnly) {
  auto withoutVolumes = [](const std::vector<std::string>& trace) {
    std::vector<std::string> out;
    for (const std::string& l : trace)
      if (l.find("volume") == std::string::npos) out.push_back(l);
    return out;
  };
  const std::vector<std::string> a = withoutVolumes(heard().shipped.trace), b = withoutVolumes(heard().quiet.trace);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "the game plays the same; only volumes differ";
}

// A swimming race recorded twice from the same script.
std::string recordSwim(const std::filesystem::path& wav) {
  TempDir profile;
  app::RunOptions o;
  o.profile = profile.path();
  o.assets = SCHOOLYARD_SHIPPED_ASSETS;
  o.scene = 2;
  o.presets = {app::parsePreset("SelectedLevel=int:4")};
  o.input = profile.write("in.jsonl", R"({"at":22.7,"tap":"Levels/Level5/Canvas/SwimControls/SwimPanel/SwimButton"})"
                                      "\n");
  o.audioOut = wav;
  std::ostringstream trace;
  app::HeadlessGame(o, trace).run(30);
  std::ifstream in(wav, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(GameSoundRecording, TwoRunsOfOneScriptWriteTheSameFile) {
  TempDir files;
  const std::string a = recordSwim(files.path() / "a.wav");
  EXPECT_GT(a.size(), 29u * 48000 * 2);
  EXPECT_TRUE(a == recordSwim(files.path() / "b.wav"));
}

}  // namespace
