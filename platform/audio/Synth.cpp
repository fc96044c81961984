#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <numbers>

#include "platform/core/Assets.h"

namespace platform {

namespace {

constexpr double kDt = 1.0 / kSampleRate;
constexpr double kEndFade = 0.005;  // seconds a one-shot clip fades out over at its end
// Voices sounding at once on average over the clip: bounds the work a patch can ask for.
constexpr std::size_t kMaxVoices = 256;

double midiToHz(double midi) { return 440.0 * std::exp2((midi - 69) / 12); }

// The step a naive square or saw takes at each wrap, smoothed over one sample to keep it from aliasing.
double polyBlep(double phase, double step) {
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    const double t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

// The same sequence on every run, independent of the standard library's generators.
class Noise {
public:
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ / 2147483648.0 - 1;
  }

private:
  std::uint32_t state_ = 0x9E3779B9u;
};

class Oscillator {
public:
  Oscillator(Wave wave, Noise& noise) : wave_(wave), noise_(noise) {}

  double next(double hz) {
    const double step = std::min(hz * kDt, 0.5);
    const double p = phase_;
    phase_ += step;
    phase_ -= std::floor(phase_);
    switch (wave_) {
      case Wave::Sine: return std::sin(2 * std::numbers::pi * p);
      case Wave::Square: return (p < 0.5 ? 1 : -1) + polyBlep(p, step) - polyBlep(p < 0.5 ? p + 0.5 : p - 0.5, step);
      case Wave::Triangle: return 2 * std::abs(2 * (p + 0.75 - std::floor(p + 0.75)) - 1) - 1;
      case Wave::Saw: return 2 * p - 1 - polyBlep(p, step);
      case Wave::Noise: return noise_.next();
    }
    return 0;
  }

private:
  Wave wave_;
  Noise& noise_;
  double phase_ = 0;
};

// A second-order low-, high- or band-pass section (the usual bilinear-transform design). A swept
// cutoff glides exponentially and the coefficients follow it every few samples.
class Biquad {
public:
  explicit Biquad(const Filter& f) : f_(f) { tune(f.cutoff); }

  double next(double x) {
    if (f_.sweepTo > 0 && countdown_-- == 0) {
      countdown_ = kRetuneSamples - 1;
      const double done = f_.sweepTime > 0 ? std::min(1.0, t_ / f_.sweepTime) : 1;
      tune(f_.cutoff * std::pow(f_.sweepTo / f_.cutoff, done));
    }
    t_ += kDt * (f_.sweepTo > 0);
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

private:
  static constexpr int kRetuneSamples = 16;

  void tune(double cutoff) {
    const double w = 2 * std::numbers::pi * cutoff * kDt;
    const double alpha = std::sin(w) / (2 * f_.q);
    const double c = std::cos(w);
    const double a0 = 1 + alpha;
    switch (f_.type) {
      case FilterType::LowPass:
        b0_ = (1 - c) / 2 / a0;
        b1_ = (1 - c) / a0;
        b2_ = b0_;
        break;
      case FilterType::HighPass:
        b0_ = (1 + c) / 2 / a0;
        b1_ = -(1 + c) / a0;
        b2_ = b0_;
        break;
      case FilterType::BandPass:  // unity gain at the centre
        b0_ = alpha / a0;
        b1_ = 0;
        b2_ = -b0_;
        break;
    }
    a1_ = -2 * c / a0;
    a2_ = (1 - alpha) / a0;
  }

  Filter f_;
  double t_ = 0;
  int countdown_ = 0;
  double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

// The level of a note's envelope `t` seconds after its start, its key held for `gate` seconds.
double envelopeAt(const Envelope& e, double t, double gate) {
  auto fall = [&e](double share) { return std::pow(share, e.curve); };  // 1 down to 0
  auto held = [&](double s) {
    if (s < e.attack) return s / e.attack;
    s -= e.attack;
    if (s < e.decay) return e.sustain + (1 - e.sustain) * fall(1 - s / e.decay);
    return e.sustain;
  };
  if (t < gate) return held(t);
  if (e.release <= 0) return 0;
  return held(gate) * fall(std::max(0.0, 1 - (t - gate) / e.release));
}

// How long a note sounds: a percussive envelope (no sustain) is silent once it has decayed.
double soundingSeconds(const Envelope& e, double gate) {
  if (e.sustain == 0 && gate >= e.attack + e.decay) return e.attack + e.decay;
  return gate + e.release;
}

double wobble(const Wobble& w, double t) {
  return w.depth == 0 ? 0 : w.depth * std::sin(2 * std::numbers::pi * w.rate * t);
}

// Full at the note's start, dipping by the depth half a cycle later.
double tremoloAt(const Wobble& w, double t) {
  return w.depth == 0 ? 1 : 1 - w.depth * 0.5 * (1 - std::cos(2 * std::numbers::pi * w.rate * t));
}

// A clip being rendered.
struct Canvas {
  Pcm out;
  bool loop;  // samples past the end wrap to the start
  std::size_t budget;  // samples the notes may still render
  Noise noise;
};

// Adds one sample to the clip: wrapped to the start for a loop, dropped past the end otherwise.
void addSample(Canvas& c, std::size_t index, double value) {
  if (index >= c.out.size()) {
    if (!c.loop) return;
    index %= c.out.size();
  }
  c.out[index] += static_cast<float>(value);
}

void renderLayer(Canvas& c, const Layer& layer, double midi, double gain, double gate, std::size_t start) {
  // A tail longer than the clip would only sound over itself.
  const std::size_t room = c.loop ? c.out.size() : c.out.size() - start;
  const auto samples =
      std::min(room, static_cast<std::size_t>(std::ceil(soundingSeconds(layer.envelope, gate) * kSampleRate)));
  if (samples > c.budget) throw AssetError(fmt::format("its synth sounds more than {} voices at once", kMaxVoices));
  c.budget -= samples;
  Oscillator osc(layer.wave, c.noise);
  std::vector<Biquad> filters(layer.filters.begin(), layer.filters.end());
  const double base = midi + layer.transpose;
  const double settled = midiToHz(base + layer.sweepSemitones);
  for (std::size_t i = 0; i < samples; ++i) {
    const double t = static_cast<double>(i) * kDt;
    const bool sweeping = t < layer.sweepTime;
    const double vibrato = wobble(layer.vibrato, t);
    const double pitch = sweeping ? base + layer.sweepSemitones * t / layer.sweepTime : base + layer.sweepSemitones;
    double x = osc.next(vibrato == 0 && !sweeping ? settled : midiToHz(pitch + vibrato));
    for (Biquad& f : filters) x = f.next(x);
    const double level = envelopeAt(layer.envelope, t, gate) * tremoloAt(layer.tremolo, t);
    addSample(c, start + i, x * level * layer.gain * gain);
  }
}

void renderTrack(Canvas& c, const SynthPatch& patch, const Track& track) {
  const double beat = 60 / patch.tempo;
  const double end = static_cast<double>(c.out.size()) * kDt;
  double at = 0;
  do {
    for (const Note& note : track.notes) {
      if (at >= end - kDt / 2) return;
      const double gate = note.beats * beat;
      const auto start = static_cast<std::size_t>(std::llround(at * kSampleRate));
      for (double midi : note.pitches)
        for (const Layer& layer : track.instrument)
          renderLayer(c, layer, midi, patch.gain * track.gain * note.velocity, gate, start);
      at += gate;
    }
  } while (track.repeat);
}

void fadeOutEnd(Pcm& out) {
  const std::size_t fade = std::min(out.size(), static_cast<std::size_t>(kEndFade * kSampleRate));
  for (std::size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

}  // namespace

Pcm renderSynth(const SynthPatch& patch, double seconds) {
  const auto samples = static_cast<std::size_t>(std::max(0LL, std::llround(seconds * kSampleRate)));
  Canvas c{Pcm(samples, 0.0f), patch.loop, kMaxVoices * samples, Noise()};
  if (c.out.empty()) return c.out;
  for (const Track& track : patch.tracks) renderTrack(c, patch, track);
  if (!patch.loop) fadeOutEnd(c.out);
  return std::move(c.out);
}

}  // namespace platform
