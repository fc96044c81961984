#pragma once
#include <array>
#include <cstddef>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/ClipPcmCache.h"

namespace platform {

// Mixes the playing sources into mono samples at kSampleRate, on demand. A voice plays its
// source's clip at the source's volume times its bus's and the master volume, resampled by |pitch|, wrapping
// while it loops and ending at the clip's end otherwise. Volume changes and stops ramp over a few
// milliseconds so they do not click (a voice stopped before it sounded is dropped); the sum is
// soft-limited into -1..1. The same calls always render the same samples.
class Mixer : public AudioOutput {
public:
  explicit Mixer(std::filesystem::path assetRoot, std::ostream& report = std::cerr);

  void play(const AudioSource& source) override;
  void stop(const AudioSource& source) override;
  void setVolume(const AudioSource& source) override;
  void update(const AudioSource& source) override;
  void setMasterVolume(float volume) override;
  void setBusVolume(AudioBus bus, float volume) override;

  // Writes the next `frames` samples of the mix to `out`.
  void render(float* out, std::size_t frames);
  // Voices still sounding, those fading out after a stop included.
  std::size_t voiceCount() const { return voices_.size(); }
  // The clips' sound, for an output that wants to render a clip before it takes a lock.
  ClipPcmCache& clips() { return clips_; }

private:
  struct Voice {
    const AudioSource* source;  // empty once stopped and fading out
    std::shared_ptr<const Pcm> pcm;
    double position = 0;
    AudioBus bus = AudioBus::Effects;
    float volume = 1;
    float gain = 1;  // ramps toward volume times the bus's and the master volume
    float pitch = 1;
    bool loop = false;
    bool sounded = false;  // a sample of it has been mixed
    bool ended = false;
  };

  Voice* find(const AudioSource& source);
  float target(const Voice& voice) const {
    return voice.source ? voice.volume * buses_[static_cast<std::size_t>(voice.bus)] * master_ : 0.0f;
  }
  // Adds the voice to `out`; false once it has ended.
  bool mixVoice(Voice& voice, float* out, std::size_t frames) const;

  ClipPcmCache clips_;
  // In the order the voices started, so the sum is the same on every run.
  std::vector<Voice> voices_;
  float master_ = 1;
  std::array<float, kAudioBusCount> buses_{1, 1};
};

}  // namespace platform
