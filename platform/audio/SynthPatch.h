#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// How a clip sounds, from the "synth" object beside "length" in its ".clip.json" file:
//
//   "synth": {"gain": 0.8, "tempo": 120, "loop": true,
//             "instruments": {"bass": [LAYER, ...]},
//             "tracks": [{"instrument": "bass" or [LAYER, ...], "gain": 0.5, "repeat": true,
//                         "notes": ["C2:1", "E4+G4:0.5@0.7", "r:2", "60:1"]}]}
//
// A note is PITCH[+PITCH...]:BEATS[@VELOCITY]; a pitch is a name with octave (A4 = 440 Hz, C#3,
// Bb2), a MIDI number, or "r" for a rest; it lasts 1/1024 to 4096 beats. The tempo is in beats a
// minute (default 60, a beat is a second). A repeating track plays its notes over again until the
// clip ends. With "loop" the tails that run past the end sound at the start, so the clip repeats
// without a seam; without it the clip fades out over its last few milliseconds. Unknown keys are
// errors. A LAYER is one voice of an instrument (an instrument is one LAYER or a list of them):
//
//   {"wave": "sine|square|triangle|saw|noise", "gain": 1, "transpose": semitones,
//    "sweep": {"semitones": -12, "time": 0.1}, "vibrato": {"rate": Hz, "semitones": 0.5},
//    "tremolo": {"rate": Hz, "depth": 0..1},
//    "envelope": {"attack", "decay", "sustain", "release", "curve": 1},
//    "filters": [{"type": "lowpass|highpass|bandpass", "cutoff": Hz, "q": 0.707,
//                 "sweep": {"to": Hz, "time": 0.2}}]}
//
// A sweep glides the pitch (or a filter's cutoff) from the note's start over `time` seconds and
// stays there; vibrato wobbles the pitch by a sine from the note's start, and tremolo dips the
// level from full at the start to (1 - depth) half a cycle later. An envelope's "curve" above 1
// bends its decay and release into a faster, bell-like fall.
enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
  double attack = 0.002;
  double decay = 0;
  double sustain = 1;
  double release = 0.01;
  double curve = 1;
};

enum class FilterType { LowPass, HighPass, BandPass };

struct Filter {
  FilterType type = FilterType::LowPass;
  double cutoff = 1000;
  double q = 0.7071;
  double sweepTo = 0;  // Hz the cutoff glides to; 0 for a fixed cutoff
  double sweepTime = 0;
};

// A sine that wobbles a pitch (in semitones) or a level (a share of it).
struct Wobble {
  double rate = 0;
  double depth = 0;
};

struct Layer {
  Wave wave = Wave::Sine;
  double gain = 1;
  double transpose = 0;
  double sweepSemitones = 0;
  double sweepTime = 0;
  Wobble vibrato;
  Wobble tremolo;
  Envelope envelope;
  std::vector<Filter> filters;
};

struct Note {
  std::vector<double> pitches;  // MIDI numbers, possibly fractional; empty for a rest
  double beats = 1;
  double velocity = 1;
};

struct Track {
  std::vector<Layer> instrument;
  double gain = 1;
  bool repeat = false;
  std::vector<Note> notes;
};

struct SynthPatch {
  double gain = 1;
  double tempo = 60;
  bool loop = false;
  std::vector<Track> tracks;
};

// The MIDI number of a pitch written as a name with octave ("C#4") or a number ("61"); an
// AssetError for anything else.
double parsePitch(const std::string& text);

// The synthesis parameters of the clip at `path` below `assetRoot`, or nothing when it has none;
// an AssetError naming the clip and what is wrong when they are malformed.
std::optional<SynthPatch> readClipSynth(const std::filesystem::path& assetRoot, const std::string& path);

}  // namespace platform
