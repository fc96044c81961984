/*
 * Turns the playing voices into one block of mono samples per render call. Playing a source
 * appends a voice that holds its clip's samples and a copy of its settings, and later calls find
 * that voice by the source's address. Rendering ramps each gain toward its target, adds the
 * samples, drops the voices that ended and soft-limits the sum. There is no lock here, so calls
 * from several threads need one around them.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"

namespace platform {

namespace {

constexpr float kRampPerSample = 1.0f / (0.005f * kSampleRate);  // full scale in 5 ms
constexpr float kKnee = 0.8f;

// Unchanged below the knee, bending smoothly toward 1 above it.
float softLimit(float x) {
  const float a = std::abs(x);
  if (a <= kKnee) return x;
  // The slope is 1 at the knee, so the curve joins without a corner; an input of 1 gives 0.8 + 0.2
  // * tanh(1), about 0.95.
  const float bent = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
  return std::copysign(bent, x);
}

}  // namespace

Mixer::Mixer(std::filesystem::path assetRoot, std::ostream& report) : clips_(std::move(assetRoot), report) {}

Mixer::Voice* Mixer::find(const AudioSource& source) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == &source; });
  return it == voices_.end() ? nullptr : &*it;
}

void Mixer::play(const AudioSource& source) {
  stop(source);
  if (!source.clip()) return;
  Voice voice{&source, clips_.get(*source.clip())};
  // An empty sound has no sample to read, and its zero length could not wrap a position.
  if (voice.pcm->empty()) return;
  voice.bus = source.bus;
  voice.volume = source.volume();
  voice.gain = target(voice);
  voice.pitch = std::abs(source.pitch);
  voice.loop = source.loop;
  voices_.push_back(std::move(voice));
}

// A voice replaced in the frame it started has nothing to fade out: it goes at once, so that a
// clip swapped for another at its start is not heard for the length of a fade.
void Mixer::stop(const AudioSource& source) {
  Voice* v = find(source);
  if (!v) return;
  // Without its source the voice's target is 0 and find() no longer matches it, so it fades out
  // beside a new voice of the same source.
  if (v->sounded)
    v->source = nullptr;
  else
    voices_.erase(voices_.begin() + (v - voices_.data()));
}

void Mixer::setVolume(const AudioSource& source) {
  if (Voice* v = find(source)) v->volume = source.volume();
}

void Mixer::update(const AudioSource& source) {
  if (Voice* v = find(source)) {
    v->pitch = std::abs(source.pitch);
    v->loop = source.loop;
  }
}

void Mixer::setMasterVolume(float volume) { master_ = std::clamp(volume, 0.0f, 1.0f); }

void Mixer::setBusVolume(AudioBus bus, float volume) {
  buses_[static_cast<std::size_t>(bus)] = std::clamp(volume, 0.0f, 1.0f);
}

bool Mixer::mixVoice(Voice& voice, float* out, std::size_t frames) const {
  const Pcm& pcm = *voice.pcm;
  const auto length = static_cast<double>(pcm.size());
  const float goal = target(voice);
  voice.sounded = voice.sounded || frames > 0;
  for (std::size_t i = 0; i < frames; ++i) {
    if (voice.position >= length) {
      if (!voice.loop) return false;
      // Keeps the fraction past the end: with 100 samples at pitch 1.5, position 100.5 becomes
      // 0.5.
      voice.position = std::fmod(voice.position, length);
    }
    voice.gain += std::clamp(goal - voice.gain, -kRampPerSample, kRampPerSample);
    if (!voice.source && voice.gain <= 0) return false;
    const auto index = static_cast<std::size_t>(voice.position);
    const auto frac = static_cast<float>(voice.position - static_cast<double>(index));
    // A loop blends its last sample into its first, a one-shot into silence.
    const std::size_t nextIndex = index + 1 < pcm.size() ? index + 1 : 0;
    const float next = index + 1 < pcm.size() || voice.loop ? pcm[nextIndex] : 0.0f;
    out[i] += voice.gain * (pcm[index] + (next - pcm[index]) * frac);
    voice.position += voice.pitch;
  }
  return voice.loop || voice.position < length;
}

void Mixer::render(float* out, std::size_t frames) {
  std::fill(out, out + frames, 0.0f);
  for (Voice& v : voices_) v.ended = !mixVoice(v, out, frames);
  std::erase_if(voices_, [](const Voice& v) { return v.ended; });
  for (std::size_t i = 0; i < frames; ++i) out[i] = softLimit(out[i]);
}

}  // namespace platform
