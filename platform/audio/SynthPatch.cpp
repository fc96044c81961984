/*
 * Reads the "synth" part of a clip's JSON file into a SynthPatch and checks it on the way. Parsing
 * descends from the patch to its instruments and tracks, then to layers, filters and notes, each
 * step working on a Reader that knows its place in the file. The first problem found throws an
 * AssetError naming that place, so no partial patch is returned. The ranges enforced here are what
 * the renderer relies on to divide, filter and finish its loops without checks of its own.
 */
#include "platform/audio/SynthPatch.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fmt/format.h>
#include <fstream>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/audio/Pcm.h"
#include "platform/core/Assets.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// Reading one part of a patch: its place in the file goes into every error.
class Reader {
public:
  // Keeps a reference to the JSON, not a copy, so the parsed document has to outlive every Reader
  // made from it.
  Reader(const Json& json, std::string where) : json_(json), where_(std::move(where)) {}

  [[noreturn]] void fail(std::string_view what) const { throw AssetError(fmt::format("{}: {}", where_, what)); }

  // The place grows with each step, as in "clip 'audio/door.clip.json': synth.tracks[0].notes[3]".
  // A missing key would throw the JSON library's own exception instead of an AssetError, so
  // callers test has() first.
  Reader at(const std::string& key) const { return Reader(json_.at(key), where_ + "." + key); }
  Reader at(std::size_t index) const { return Reader(json_.at(index), fmt::format("{}[{}]", where_, index)); }

  const Json& json() const { return json_; }
  bool has(const std::string& key) const { return json_.contains(key); }

  // Refusing unknown keys catches a misspelled optional key, which would otherwise silently leave
  // its default in place.
  void expectObject(std::initializer_list<std::string_view> keys) const {
    if (!json_.is_object()) fail("is not an object");
    for (const auto& [key, value] : json_.items())
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) fail(fmt::format("unknown key \"{}\"", key));
  }
  std::size_t expectArray() const {
    if (!json_.is_array()) fail("is not an array");
    return json_.size();
  }

  // An absent key gives the fallback, which is not held against the range. The has() test also has
  // to come first because operator[] on a const object requires the key to exist.
  double number(const std::string& key, double fallback, double min, double max) const {
    if (!has(key)) return fallback;
    const Json& v = json_[key];
    if (!v.is_number()) fail(fmt::format("\"{}\" is not a number", key));
    const double x = v.get<double>();
    if (!(x >= min && x <= max)) fail(fmt::format("\"{}\" is {}, outside {}..{}", key, x, min, max));
    return x;
  }
  bool flag(const std::string& key) const {
    if (!has(key)) return false;
    if (!json_[key].is_boolean()) fail(fmt::format("\"{}\" is not true or false", key));
    return json_[key].get<bool>();
  }
  // Unlike number() and flag(), has no fallback: an absent key fails like one of the wrong type.
  std::string string(const std::string& key) const {
    if (!has(key) || !json_[key].is_string()) fail(fmt::format("\"{}\" is not a string", key));
    return json_[key].get<std::string>();
  }

private:
  const Json& json_;
  std::string where_;
};

constexpr double kShortestNote = 1.0 / 1024;  // beats: keeps a clip's count of notes bounded
constexpr double kNyquist = kSampleRate / 2.0;

Wave parseWave(const Reader& r) {
  static const std::map<std::string, Wave, std::less<>> waves{
      {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
      {"noise", Wave::Noise}};
  const std::string name = r.string("wave");
  auto it = waves.find(name);
  if (it == waves.end()) r.fail(fmt::format("unknown wave \"{}\" (sine, square, triangle, saw, noise)", name));
  return it->second;
}

Envelope parseEnvelope(const Reader& r) {
  r.expectObject({"attack", "decay", "sustain", "release", "curve"});
  Envelope e;
  // Each field is passed as its own fallback, so an absent key keeps the default declared in the
  // struct.
  e.attack = r.number("attack", e.attack, 0, kLongestClipSeconds);
  e.decay = r.number("decay", e.decay, 0, kLongestClipSeconds);
  e.sustain = r.number("sustain", e.sustain, 0, 1);
  e.release = r.number("release", e.release, 0, kLongestClipSeconds);
  e.curve = r.number("curve", e.curve, 1, 16);
  return e;
}

Filter parseFilter(const Reader& r) {
  r.expectObject({"type", "cutoff", "q", "sweep"});
  static const std::map<std::string, FilterType, std::less<>> types{
      {"lowpass", FilterType::LowPass}, {"highpass", FilterType::HighPass}, {"bandpass", FilterType::BandPass}};
  Filter f;
  const std::string type = r.string("type");
  auto it = types.find(type);
  if (it == types.end()) r.fail(fmt::format("unknown filter type \"{}\" (lowpass, highpass, bandpass)", type));
  f.type = it->second;
  // The limit is 22800 Hz, short of half the sample rate, where the filter's sine term would reach
  // zero. The minimum of 1 keeps the cutoff a valid divisor when a sweep computes its ratio.
  f.cutoff = r.number("cutoff", f.cutoff, 1, kNyquist * 0.95);
  f.q = r.number("q", f.q, 0.1, 30);
  if (r.has("sweep")) {
    Reader sweep = r.at("sweep");
    sweep.expectObject({"to", "time"});
    // The filter takes a sweepTo above 0 as the sign that it sweeps, so a sweep without a target
    // would be ignored without a word.
    if (!sweep.has("to")) sweep.fail("has no \"to\"");
    f.sweepTo = sweep.number("to", 0, 1, kNyquist * 0.95);
    // With a time of 0 the filter sits at the target from its first sample.
    f.sweepTime = sweep.number("time", 0, 0, kLongestClipSeconds);
  }
  return f;
}

// Vibrato and tremolo differ only in the name and limit of their depth. Tremolo's limit of 1 lets
// the level dip to 0 but not below, where it would flip the sound's sign.
Wobble parseWobble(const Reader& r, const std::string& depthKey, double maxDepth) {
  r.expectObject({"rate", depthKey});
  return {r.number("rate", 0, 0, 1000), r.number(depthKey, 0, 0, maxDepth)};
}

Layer parseLayer(const Reader& r) {
  r.expectObject({"wave", "gain", "transpose", "sweep", "vibrato", "tremolo", "envelope", "filters"});
  Layer l;
  l.wave = parseWave(r);
  l.gain = r.number("gain", l.gain, 0, 16);
  l.transpose = r.number("transpose", l.transpose, -96, 96);
  if (r.has("sweep")) {
    Reader sweep = r.at("sweep");
    sweep.expectObject({"semitones", "time"});
    l.sweepSemitones = sweep.number("semitones", 0, -96, 96);
    // With a time of 0 there is no glide, and the semitones act as a further transposition.
    l.sweepTime = sweep.number("time", 0, 0, kLongestClipSeconds);
  }
  if (r.has("vibrato")) l.vibrato = parseWobble(r.at("vibrato"), "semitones", 24);
  if (r.has("tremolo")) l.tremolo = parseWobble(r.at("tremolo"), "depth", 1);
  if (r.has("envelope")) l.envelope = parseEnvelope(r.at("envelope"));
  if (r.has("filters")) {
    Reader filters = r.at("filters");
    // The order in the file matters to the renderer, which feeds each filter's output to the next.
    for (std::size_t i = 0, n = filters.expectArray(); i < n; ++i) l.filters.push_back(parseFilter(filters.at(i)));
  }
  return l;
}

std::vector<Layer> parseInstrument(const Reader& r) {
  std::vector<Layer> layers;
  // A single layer may stand without an array around it. Whatever is neither an object nor an
  // array is refused by expectArray().
  if (r.json().is_object()) {
    layers.push_back(parseLayer(r));
  } else {
    for (std::size_t i = 0, n = r.expectArray(); i < n; ++i) layers.push_back(parseLayer(r.at(i)));
  }
  if (layers.empty()) r.fail("has no layers");
  return layers;
}

double parseNumberText(std::string_view text, const Reader& r, std::string_view what) {
  double x = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
  // The whole text has to be the number: "1.5x" stops early and fails, and so does a leading
  // space, which from_chars does not skip.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    r.fail(fmt::format("\"{}\" is not a number of {}", text, what));
  return x;
}

Note parseNote(const Reader& r) {
  if (!r.json().is_string()) r.fail("is not a note string such as \"C4:1\"");
  const std::string text = r.json().get<std::string>();
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) r.fail(fmt::format("note \"{}\" has no \":BEATS\"", text));
  // Searched from the colon on, so an "@" before it stays in the pitch text and is refused there.
  const std::size_t at = text.find('@', colon);
  const std::string_view view(text);
  Note note;
  note.beats = parseNumberText(view.substr(colon + 1, at == std::string::npos ? std::string_view::npos : at - colon - 1),
                               r, "beats");
  // Written as a negated range because from_chars accepts "nan", which would slip through a test
  // for too small or too large. The lower bound also makes every note move a repeating track
  // forward, so its loop ends.
  if (!(note.beats >= kShortestNote && note.beats <= 4096))
    r.fail(fmt::format("note \"{}\" lasts outside 1/1024..4096 beats", text));
  if (at != std::string::npos) note.velocity = parseNumberText(view.substr(at + 1), r, "velocity");
  if (!(note.velocity >= 0 && note.velocity <= 4)) r.fail(fmt::format("note \"{}\" has a velocity outside 0..4", text));
  const std::string pitches = text.substr(0, colon);
  // A rest has no pitches to render, but its beats still delay the notes after it.
  if (pitches == "r") return note;
  std::size_t start = 0;
  while (true) {
    const std::size_t plus = pitches.find('+', start);
    try {
      // For the last pitch plus is npos, and substr cuts the oversized count at the end of the
      // text. An empty piece, as in "C4+", reaches parsePitch() and is refused.
      note.pitches.push_back(parsePitch(pitches.substr(start, plus - start)));
    } catch (const AssetError& e) {
      // parsePitch() does not know where its text stands, so its message is thrown again with the
      // note's place in front.
      r.fail(e.what());
    }
    if (plus == std::string::npos) break;
    start = plus + 1;
  }
  return note;
}

Track parseTrack(const Reader& r, const std::map<std::string, std::vector<Layer>>& instruments) {
  r.expectObject({"instrument", "gain", "repeat", "notes"});
  Track t;
  if (!r.has("instrument")) r.fail("has no \"instrument\"");
  // A string names a shared instrument, anything else is an instrument written in place. A shared
  // one is copied, so the track does not depend on the map after parsing.
  if (r.json()["instrument"].is_string()) {
    const std::string name = r.string("instrument");
    auto it = instruments.find(name);
    if (it == instruments.end()) r.fail(fmt::format("names no instrument \"{}\"", name));
    t.instrument = it->second;
  } else {
    t.instrument = parseInstrument(r.at("instrument"));
  }
  t.gain = r.number("gain", t.gain, 0, 16);
  t.repeat = r.flag("repeat");
  if (!r.has("notes")) r.fail("has no \"notes\"");
  Reader notes = r.at("notes");
  for (std::size_t i = 0, n = notes.expectArray(); i < n; ++i) t.notes.push_back(parseNote(notes.at(i)));
  // The renderer's repeat loop advances only by its notes and would never end without one.
  if (t.repeat && t.notes.empty()) r.fail("repeats no notes");
  return t;
}

SynthPatch parsePatch(const Reader& r) {
  r.expectObject({"gain", "tempo", "loop", "instruments", "tracks"});
  SynthPatch p;
  p.gain = r.number("gain", p.gain, 0, 16);
  p.tempo = r.number("tempo", p.tempo, 1, 1000);
  p.loop = r.flag("loop");
  // Read before the tracks, which look instruments up by name, so the order of the two keys in the
  // file does not matter.
  std::map<std::string, std::vector<Layer>> instruments;
  if (r.has("instruments")) {
    Reader named = r.at("instruments");
    if (!named.json().is_object()) named.fail("is not an object");
    for (const auto& [name, value] : r.json()["instruments"].items()) instruments[name] = parseInstrument(named.at(name));
  }
  if (!r.has("tracks")) r.fail("has no \"tracks\"");
  Reader tracks = r.at("tracks");
  for (std::size_t i = 0, n = tracks.expectArray(); i < n; ++i) p.tracks.push_back(parseTrack(tracks.at(i), instruments));
  return p;
}

}  // namespace

// Gives the MIDI number of a plain integer or of a note name with an optional # or b and an
// octave. Text that is not entirely an integer falls through to the name; an integer outside the
// range fails at once.
double parsePitch(const std::string& text) {
  int midi = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), midi);
  if (ec == std::errc() && end == text.data() + text.size()) {
    if (midi < 0 || midi > 127) throw AssetError(fmt::format("MIDI note {} is outside 0..127", midi));
    return midi;
  }
  // C D E F G A B as semitones above C.
  static constexpr std::array<int, 7> kSteps{9, 11, 0, 2, 4, 5, 7};
  // The cast matters because toupper is undefined for negative values, which a plain char can hold
  // for non-ASCII bytes.
  const char letter = text.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (letter < 'A' || letter > 'G') throw AssetError(fmt::format("\"{}\" is not a pitch such as C4, F#3, Bb2 or 60", text));
  std::size_t i = 1;
  int semitone = kSteps[static_cast<std::size_t>(letter - 'A')];
  // The i++ steps past the accidental so the octave is read from the character after it. Only a
  // lower-case b means flat.
  if (i < text.size() && (text[i] == '#' || text[i] == 'b')) semitone += text[i++] == '#' ? 1 : -1;
  int octave = 0;
  auto [oend, oec] = std::from_chars(text.data() + i, text.data() + text.size(), octave);
  if (oec != std::errc() || oend != text.data() + text.size() || octave < -1 || octave > 9)
    throw AssetError(fmt::format("\"{}\" is not a pitch such as C4, F#3, Bb2 or 60", text));
  // Octave -1 starts at 0, so C4 is 5 * 12 + 0 = 60 and Bb2 is 3 * 12 + 10 = 46.
  return (octave + 1) * 12 + semitone;
}

// No value means a readable clip without a "synth" key, which is not an error; an unreadable file
// or one that is not a JSON object throws.
std::optional<SynthPatch> readClipSynth(const std::filesystem::path& assetRoot, const std::string& path) {
  std::ifstream in(assetRoot / path);
  if (!in) throw AssetError(fmt::format("clip '{}' cannot be read", path));
  // With exceptions turned off a syntax error yields a discarded value, so the error below can
  // name the clip.
  const Json clip = Json::parse(in, nullptr, false);
  if (clip.is_discarded() || !clip.is_object()) throw AssetError(fmt::format("clip '{}' is not a JSON object", path));
  if (!clip.contains("synth")) return std::nullopt;
  return parsePatch(Reader(clip["synth"], fmt::format("clip '{}': synth", path)));
}

}  // namespace platform
