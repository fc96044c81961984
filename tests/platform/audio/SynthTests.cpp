/*
 * Renders small synthesis patches, written inline as JSON, and checks the samples by measurement
 * instead of against stored audio. A patch goes through a temporary clip file and `readClipSynth`,
 * then `renderSynth` turns it into samples, and helpers reduce a time window of those to a
 * frequency, a peak or an RMS level. Malformed patches are checked by their exact error text, and
 * a table of the game's own clips is rendered at full length for level, size and loop seam. The
 * windows are chosen from the timing in each patch, so changing a duration means moving the window
 * too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <fmt/format.h>

#include "platform/audio/Synth.h"
#include "platform/core/Assets.h"
#include "support/TempDir.h"

using namespace platform;
using testing_support::TempDir;

namespace {

// The patch of a clip file holding `synth` as its synthesis parameters.
SynthPatch patch(const std::string& synth) {
  // The folder only has to outlive the read, as the patch is returned by value. `value()` throws
  // when the clip has no synth, so a broken test patch fails its test at once.
  TempDir dir;
  // Doubled braces are fmt's escape for literal ones. `synth` is an argument, so its own braces
  // are left alone and callers pass plain JSON.
  dir.write("a.clip.json", fmt::format(R"({{"length": 1, "synth": {}}})", synth));
  return readClipSynth(dir.path(), "a.clip.json").value();
}

// Upward zero crossings a second over the samples from `from` to `to` seconds.
double frequency(const Pcm& pcm, double from, double to) {
  // The window must lie inside `pcm`, as nothing here checks it against the size.
  const auto a = static_cast<std::size_t>(from * kSampleRate), b = static_cast<std::size_t>(to * kSampleRate);
  int crossings = 0;
  // Starting at `a + 1` keeps both samples of each pair in the window. A wave passing through an
  // exact zero counts once: the step up to 0 counts, the step away from it does not, since 0 is
  // not below 0.
  for (std::size_t i = a + 1; i < b; ++i) crossings += pcm[i - 1] < 0 && pcm[i] >= 0;
  return crossings / (to - from);
}

// The step from one sample to the next that the share `p` of all steps stays within.
float sampleStepPercentile(const Pcm& pcm, double p) {
  // Needs at least two samples: with none the unsigned size would wrap around, and with one there
  // is no step to return.
  std::vector<float> steps(pcm.size() - 1);
  for (std::size_t i = 1; i < pcm.size(); ++i) steps[i - 1] = std::abs(pcm[i] - pcm[i - 1]);
  // The index is rounded down. A 0.25 s clip has 12000 samples and 11999 steps, so a share of 0.99
  // gives 0.99 * 11998 = 11878.02, index 11878.
  auto at = steps.begin() + static_cast<std::ptrdiff_t>(p * static_cast<double>(steps.size() - 1));
  // Puts at `at` the value a full sort would put there, which is cheaper than sorting the millions
  // of steps of a long music clip.
  std::nth_element(steps.begin(), at, steps.end());
  return *at;
}

// Peak and RMS of the samples from `from` to `to` seconds. The window must lie inside `pcm`; the
// end sample is left out.
Loudness loudness(const Pcm& pcm, double from, double to) {
  const auto a = static_cast<std::size_t>(from * kSampleRate), b = static_cast<std::size_t>(to * kSampleRate);
  return measure(pcm.data() + a, b - a);
}

// A chord, a rest and a later note over two layers. The noise layer gives the repeat comparison
// its worth: two renders are equal only if the noise comes out the same each time.
const std::string kChime = R"({"tracks": [{"instrument": [{"wave": "square", "filters": [{"type": "lowpass", "cutoff": 3000}]},
                                                          {"wave": "noise", "gain": 0.2}],
                                           "notes": ["C5+E5:0.2", "r:0.1", "G5:0.3@0.5"]}]})";

TEST(Synth, RendersTheSameSamplesOfExactlyTheClipsLength) {
  const SynthPatch p = patch(kChime);
  // A third of a second checks the rounding to 16000 samples, and 0.0 must give an empty buffer
  // without failing.
  for (double seconds : {0.25, 1.0 / 3, 2.0, 0.0}) {
    const Pcm a = renderSynth(p, seconds), b = renderSynth(p, seconds);
    EXPECT_EQ(a.size(), static_cast<std::size_t>(std::llround(seconds * kSampleRate))) << seconds;
    EXPECT_EQ(a, b) << seconds;
  }
}

// `layer` is the JSON of one instrument and `note` a pitch without its length, which the test adds
// as ":1".
struct PitchCase {
  const char* name;
  std::string layer;
  std::string note;
  double hz;  // heard over the second half of the note
};

class SynthPitch : public testing::TestWithParam<PitchCase> {};

// The window opens at 0.5 s, after the 0.2 s sweep of the last case has settled. Counting whole
// crossings over 0.49 s resolves about 2 Hz, so A4 reads 215 / 0.49 = 438.8 or 216 / 0.49 = 440.8,
// both inside the 1% allowed. A semitone is about 6%, so a pitch that is one off still fails.
TEST_P(SynthPitch, SoundsAtTheNotesFrequency) {
  const PitchCase& c = GetParam();
  const Pcm pcm = renderSynth(
      patch(fmt::format(R"({{"tracks": [{{"instrument": {}, "notes": ["{}:1"]}}]}})", c.layer, c.note)), 1);
  EXPECT_NEAR(frequency(pcm, 0.5, 0.99), c.hz, c.hz * 0.01);
}

// The expected values follow 440 * 2^((n - 69) / 12) for MIDI number n: 60 gives 261.63 Hz and
// F#3, which is 54, gives 185.0 Hz. Twelve semitones double or halve the frequency. The lambda
// puts each case's name into the test's name, so names may hold only letters, digits and
// underscores and must differ.
INSTANTIATE_TEST_SUITE_P(
    Synth, SynthPitch,
    testing::Values(PitchCase{"A4IsConcertPitch", R"({"wave": "sine"})", "A4", 440},
                    PitchCase{"MidiNumber", R"({"wave": "triangle"})", "60", 261.63},
                    PitchCase{"SharpAndOctave", R"({"wave": "saw"})", "F#3", 185.0},
                    PitchCase{"Transposed", R"({"wave": "square", "transpose": 12})", "A4", 880},
                    PitchCase{"SweptDownAnOctave", R"({"wave": "sine", "sweep": {"semitones": -12, "time": 0.2}})",
                              "A4", 220}),
    [](const auto& p) { return std::string(p.param.name); });

// A name maps to 12 * (octave + 1) plus the semitones above C: Bb2 is 36 + 10 = 46 and e5 is 72 +
// 4 = 76. Octave -1 is valid in a name while the bare number -1 is not, and "r", the rest of a
// note list, is no pitch.
TEST(Synth, PitchNamesAndNumbers) {
  EXPECT_EQ(parsePitch("C-1"), 0);
  EXPECT_EQ(parsePitch("C4"), 60);
  EXPECT_EQ(parsePitch("Bb2"), 46);
  EXPECT_EQ(parsePitch("e5"), 76);
  EXPECT_EQ(parsePitch("127"), 127);
  for (const char* bad : {"H4", "C", "C#x", "128", "-1", "", "r"}) EXPECT_THROW(parsePitch(bad), AssetError) << bad;
}

// A beat lasts one second in these patches, so the note is held until 0.5 s and its release runs
// to 0.7 s. A square wave's peak equals the envelope's level, which lets each stage be read
// directly: 0.5 sustained, then 0.25 halfway through the release at 0.6 s. After 0.7 s the samples
// must be exactly zero.
TEST(Synth, EnvelopeShapesTheNoteAndEndsItAfterTheRelease) {
  const Pcm pcm = renderSynth(patch(R"({"tracks": [{"instrument": {"wave": "square",
      "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.2}}, "notes": ["A4:0.5"]}]})"), 1);
  EXPECT_LT(loudness(pcm, 0, 0.02).peak, 0.25) << "still rising";
  EXPECT_NEAR(loudness(pcm, 0.09, 0.11).peak, 1, 0.05) << "the attack's top";
  EXPECT_NEAR(loudness(pcm, 0.3, 0.5).peak, 0.5, 0.05) << "sustained";
  EXPECT_NEAR(loudness(pcm, 0.6, 0.61).peak, 0.25, 0.05) << "half released";
  EXPECT_EQ(loudness(pcm, 0.7, 1).peak, 0) << "released";
}

TEST(Synth, FiltersPassTheirSideOfTheCutoff) {
  auto rms = [](const std::string& note, const std::string& type) {
    return loudness(renderSynth(patch(fmt::format(
                        R"({{"tracks": [{{"instrument": {{"wave": "sine", "filters": [{{"type": "{}", "cutoff": 1000}}]}},
                                         "notes": ["{}:1"]}}]}})", type, note)), 1), 0.2, 0.8).rms;
  };
  // The RMS of a sine that peaks at 1, about 0.707: what an unfiltered note would measure.
  const double full = 1 / std::sqrt(2.0);
  EXPECT_NEAR(rms("A2", "lowpass"), full, 0.02);
  EXPECT_LT(rms("A7", "lowpass"), full * 0.1);
  EXPECT_NEAR(rms("A7", "highpass"), full, 0.02);
  EXPECT_LT(rms("A2", "highpass"), full * 0.1);
}

// Notes 59 and 107 are 24 semitones from 83, about 247 Hz and 3951 Hz, so the two cuts are
// measured at equal distances in octaves from the note near the centre.
TEST(Synth, ABandPassKeepsItsCentreAndCutsBothSides) {
  auto rms = [](const std::string& note) {
    return loudness(renderSynth(patch(fmt::format(
                        R"({{"tracks": [{{"instrument": {{"wave": "sine", "filters": [{{"type": "bandpass", "cutoff": 1000, "q": 2}}]}},
                                         "notes": ["{}:1"]}}]}})", note)), 1), 0.2, 0.8).rms;
  };
  const double full = 1 / std::sqrt(2.0);
  EXPECT_NEAR(rms("83"), full, 0.05) << "MIDI 83 is 988 Hz";
  EXPECT_LT(rms("59"), full * 0.2) << "two octaves below";
  EXPECT_LT(rms("107"), full * 0.2) << "two octaves above";
}

// A swept cutoff moves what the filter passes over the note; vibrato and tremolo wobble the pitch
// and the level at their rates.
TEST(Synth, SweepsAndWobblesChangeTheSoundOverTheNote) {
  // The first window closes at 0.1 s while the cutoff is still low, and the second opens at 0.6 s,
  // after the 0.5 s sweep has finished.
  const Pcm swept = renderSynth(patch(R"({"tracks": [{"instrument": {"wave": "sine",
      "filters": [{"type": "lowpass", "cutoff": 200, "sweep": {"to": 8000, "time": 0.5}}]}, "notes": ["E6:1"]}]})"), 1);
  EXPECT_LT(loudness(swept, 0.02, 0.1).rms, 0.1) << "a 1319 Hz tone below a 200 Hz cutoff";
  EXPECT_GT(loudness(swept, 0.6, 0.9).rms, 0.6) << "passed once the cutoff has risen";

  // At 2 Hz a wobble takes 0.5 s, with its crest at 0.125 s and its trough at 0.375 s, the middles
  // of the two windows. Twelve semitones take 440 Hz to 880 and 220 there; the limits of 600 and
  // 300 leave room for the average over each window.
  const Pcm vibrato = renderSynth(patch(R"({"tracks": [{"instrument": {"wave": "sine",
      "vibrato": {"rate": 2, "semitones": 12}}, "notes": ["A4:1"]}]})"), 1);
  EXPECT_GT(frequency(vibrato, 0.05, 0.2), 600) << "an octave up at the first crest";
  EXPECT_LT(frequency(vibrato, 0.3, 0.45), 300) << "an octave down at the trough";

  // Tremolo starts at full level, unlike vibrato, which starts at its middle. Its troughs
  // therefore fall at 0.25 and 0.75 s, and the second window surrounds the latter.
  const Pcm tremolo = renderSynth(patch(R"({"tracks": [{"instrument": {"wave": "sine",
      "tremolo": {"rate": 2, "depth": 1}}, "notes": ["A4:1"]}]})"), 1);
  EXPECT_GT(loudness(tremolo, 0, 0.05).peak, 0.9) << "full at the start";
  EXPECT_LT(loudness(tremolo, 0.72, 0.78).peak, 0.05) << "silent at the trough of a full-depth tremolo";
}

// Halfway through the decay the level is 0.5 to the power of the curve: 0.5 for 1 and 0.125 for 3.
TEST(Synth, ACurvedEnvelopeFallsFasterThanAStraightOne) {
  auto halfway = [](double curve) {
    const Pcm pcm = renderSynth(patch(fmt::format(R"({{"tracks": [{{"instrument": {{"wave": "square",
        "envelope": {{"attack": 0.001, "decay": 0.4, "sustain": 0, "curve": {}}}}}, "notes": ["A4:0.5"]}}]}})", curve)), 1);
    // The peak comes from the window's start, a little before halfway. At 0.19 s about 0.53 of the
    // straight fall is left, and its cube is 0.147, still within the 0.03 allowed around 0.125.
    return loudness(pcm, 0.19, 0.21).peak;
  };
  EXPECT_NEAR(halfway(1), 0.5, 0.05);
  EXPECT_NEAR(halfway(3), 0.125, 0.03);
}

TEST(Synth, ARepeatingTrackFillsTheClipAndALoopWrapsItsTailsToTheStart) {
  const std::string tick = R"({"wave": "sine", "envelope": {"release": 0.3}})";
  // The note and its release end at 0.5 s, the length of one pass over the notes. Played once, the
  // track is silent from 1.0 s; repeated, a new note starts at 1.5 s.
  const Pcm once = renderSynth(patch(fmt::format(R"({{"tracks": [{{"instrument": {}, "notes": ["A4:0.2", "r:0.3"]}}]}})", tick)), 2);
  const Pcm repeated = renderSynth(
      patch(fmt::format(R"({{"tracks": [{{"instrument": {}, "repeat": true, "notes": ["A4:0.2", "r:0.3"]}}]}})", tick)), 2);
  EXPECT_EQ(loudness(once, 1.0, 1.5).peak, 0);
  EXPECT_GT(loudness(repeated, 1.5, 1.7).peak, 0.9);

  // A note from 0.8 s to 1.3 s of a 1 s clip.
  const std::string late = fmt::format(R"("tracks": [{{"instrument": {}, "notes": ["r:0.8", "A4:0.5"]}}])", tick);
  // `late` holds only the "tracks" member, so both patches play the same notes and differ in
  // "loop" alone.
  const Pcm cut = renderSynth(patch("{" + late + "}"), 1);
  const Pcm looped = renderSynth(patch(R"({"loop": true, )" + late + "}"), 1);
  EXPECT_EQ(loudness(cut, 0, 0.5).peak, 0);
  EXPECT_EQ(cut.back(), 0) << "a one-shot fades out at its end";
  EXPECT_GT(loudness(looped, 0, 0.3).peak, 0.9) << "the note's end sounds at the loop's start";
  // A 440 Hz sine at 48000 samples a second moves at most 2 * pi * 440 / 48000 = 0.058 between
  // samples, so 0.1 admits a continuous wave across the seam.
  EXPECT_LT(std::abs(looped.front() - looped.back()), 0.1) << "no step at the seam";
}

// The track starts a note every millisecond and each rings for 600 s, so the voices pile up far
// past the limit. Reading the patch succeeds, as each value is within its own range; only
// rendering can see the overlap.
TEST(Synth, APatchThatWouldSoundEndlesslyManyVoicesIsAnError) {
  const SynthPatch swarm = patch(R"({"loop": true, "tracks": [{"instrument": {"wave": "sine", "envelope": {"release": 600}},
                                                              "repeat": true, "notes": ["A4:0.001"]}]})");
  try {
    renderSynth(swarm, 1);
    FAIL() << "no error";
  } catch (const AssetError& e) {
    EXPECT_EQ(std::string(e.what()), "its synth sounds more than 256 voices at once");
  }
}

// `error` is the text after the quoted clip name, including the colon or space that joins them.
struct BadPatch {
  const char* name;
  std::string synth;
  std::string error;
};

class SynthErrors : public testing::TestWithParam<BadPatch> {};

TEST_P(SynthErrors, NameTheClipAndWhatIsWrong) {
  const BadPatch& c = GetParam();
  TempDir dir;
  // Joined with `+`, so a case can supply text that is not complete JSON, as NotJson does.
  dir.write("audio/bad.clip.json", R"({"length": 1, "synth": )" + c.synth + "}");
  try {
    readClipSynth(dir.path(), "audio/bad.clip.json");
    FAIL() << "no error";
  } catch (const AssetError& e) {
    EXPECT_EQ(std::string(e.what()), "clip 'audio/bad.clip.json'" + c.error);
  }
}

// The messages are compared whole, including the path to the faulty element and the lists of
// accepted words, so adding a wave or a filter type means editing them here. Each patch has one
// fault and is otherwise valid: an empty "notes" or "tracks" list is accepted, except that a
// repeating track needs notes.
INSTANTIATE_TEST_SUITE_P(
    Synth, SynthErrors,
    testing::Values(
        BadPatch{"UnknownKey", R"({"tracks": [], "volume": 1})", R"(: synth: unknown key "volume")"},
        BadPatch{"NoTracks", R"({})", R"(: synth: has no "tracks")"},
        BadPatch{"UnknownWave", R"({"tracks": [{"instrument": {"wave": "pulse"}, "notes": []}]})",
                 R"(: synth.tracks[0].instrument: unknown wave "pulse" (sine, square, triangle, saw, noise))"},
        BadPatch{"BadPitch", R"({"tracks": [{"instrument": {"wave": "sine"}, "notes": ["C4:1", "H4:1"]}]})",
                 R"(: synth.tracks[0].notes[1]: "H4" is not a pitch such as C4, F#3, Bb2 or 60)"},
        BadPatch{"NoBeats", R"({"tracks": [{"instrument": {"wave": "sine"}, "notes": ["C4"]}]})",
                 R"(: synth.tracks[0].notes[0]: note "C4" has no ":BEATS")"},
        BadPatch{"ZeroBeats", R"({"tracks": [{"instrument": {"wave": "sine"}, "notes": ["C4:0"]}]})",
                 R"(: synth.tracks[0].notes[0]: note "C4:0" lasts outside 1/1024..4096 beats)"},
        BadPatch{"UnnamedInstrument", R"({"tracks": [{"instrument": "lead", "notes": []}]})",
                 R"(: synth.tracks[0]: names no instrument "lead")"},
        BadPatch{"CutoffAboveNyquist",
                 R"({"instruments": {"hat": {"wave": "noise", "filters": [{"type": "highpass", "cutoff": 30000}]}},
                    "tracks": []})",
                 R"(: synth.instruments.hat.filters[0]: "cutoff" is 30000, outside 1..22800)"},
        BadPatch{"SustainAboveOne",
                 R"({"tracks": [{"instrument": {"wave": "sine", "envelope": {"sustain": 2}}, "notes": []}]})",
                 R"(: synth.tracks[0].instrument.envelope: "sustain" is 2, outside 0..1)"},
        BadPatch{"UnknownFilter",
                 R"({"tracks": [{"instrument": {"wave": "noise", "filters": [{"type": "notch"}]}, "notes": []}]})",
                 R"(: synth.tracks[0].instrument.filters[0]: unknown filter type "notch" (lowpass, highpass, bandpass))"},
        BadPatch{"SweepWithoutTarget",
                 R"({"tracks": [{"instrument": {"wave": "noise", "filters": [{"type": "lowpass", "sweep": {"time": 1}}]},
                                 "notes": []}]})",
                 R"(: synth.tracks[0].instrument.filters[0].sweep: has no "to")"},
        BadPatch{"TremoloTooDeep",
                 R"({"tracks": [{"instrument": {"wave": "sine", "tremolo": {"rate": 5, "depth": 2}}, "notes": []}]})",
                 R"(: synth.tracks[0].instrument.tremolo: "depth" is 2, outside 0..1)"},
        BadPatch{"RepeatingNothing", R"({"tracks": [{"instrument": {"wave": "sine"}, "repeat": true, "notes": []}]})",
                 R"(: synth.tracks[0]: repeats no notes)"},
        BadPatch{"NotJson", R"({"tracks": )", R"( is not a JSON object)"}),
    [](const auto& p) { return std::string(p.param.name); });

// A clip of the game by its file name without folder and extension, with the length it must
// declare.
struct ShippedClip {
  const char* name;
  double seconds;
};

class ShippedClips : public testing::TestWithParam<ShippedClip> {};

TEST_P(ShippedClips, SoundForTheirWholeLengthWithoutClipping) {
  const ShippedClip& c = GetParam();
  Assets assets;
  assets.setRoot(SCHOOLYARD_SOURCE_ASSETS);
  const std::string path = fmt::format("audio/{}.clip.json", c.name);
  const auto clip = assets.load<AudioClip>(path);
  // The declared length is a float, so the comparison allows for its rounding. It must hold before
  // going on, since the render below uses it.
  ASSERT_FLOAT_EQ(clip->length, static_cast<float>(c.seconds)) << "the length the game's timing sees";
  const std::optional<SynthPatch> p = readClipSynth(SCHOOLYARD_SOURCE_ASSETS, path);
  ASSERT_TRUE(p);
  const Pcm pcm = renderSynth(*p, clip->length);
  const Loudness l = measure(pcm.data(), pcm.size());
  // Rounding matters here: 0.7 as a float is slightly less than 0.7, and cutting 33599.9994 down
  // would lose a sample.
  EXPECT_EQ(pcm.size(), static_cast<std::size_t>(std::llround(c.seconds * kSampleRate)));
  EXPECT_GT(l.rms, 0.03);
  EXPECT_LT(l.peak, 0.95);
  // The wrap from the last sample to the first may be no larger than the step that 99% of the
  // clip's own steps stay within. This scales with the sound: a noisy clip may have a bigger jump
  // at its seam than a smooth one.
  if (p->loop) {
    EXPECT_LE(std::abs(pcm.front() - pcm.back()), sampleStepPercentile(pcm, 0.99)) << "a click at the loop's seam";
  }
}

// The list is kept by hand: a new clip is tested only once it is added, and a changed length must
// be changed here as well.
INSTANTIATE_TEST_SUITE_P(
    Synth, ShippedClips,
    testing::Values(ShippedClip{"button_click", 0.25}, ShippedClip{"bike_skid", 0.6}, ShippedClip{"bike_chain", 0.5},
                    ShippedClip{"bike_freewheel", 0.5}, ShippedClip{"level_complete", 3.2},
                    ShippedClip{"level_failed", 2.5}, ShippedClip{"menu_music", 96}, ShippedClip{"gameplay_music", 128},
                    ShippedClip{"fight_music", 25.6}, ShippedClip{"school_music", 38.4}, ShippedClip{"step_track", 0.16},
                    ShippedClip{"step_grass", 0.22}, ShippedClip{"step_tiles", 0.14}, ShippedClip{"step_wood", 0.2},
                    ShippedClip{"start_whistle", 1.1}, ShippedClip{"dive_splash", 1}, ShippedClip{"swim_stroke", 0.45},
                    ShippedClip{"punch_swing", 0.28}, ShippedClip{"punch_hit", 0.3}, ShippedClip{"punch_block", 0.22},
                    ShippedClip{"crowd_cheer", 3.5}, ShippedClip{"crowd_groan", 2.4}, ShippedClip{"javelin_whoosh", 1.2},
                    ShippedClip{"javelin_land", 0.6}, ShippedClip{"paper_rustle", 0.7}, ShippedClip{"school_bell", 2.8},
                    ShippedClip{"coin_tick", 0.09}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
