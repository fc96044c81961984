#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"

namespace platform {

class World;

// The sound service: the master and bus volumes (kept across scene loads, as the service lives in
// the world), the live sources, and their advance through their clips at the start of every frame.
class Audio : public Subsystem {
public:
  // Without an output, sound state is kept exactly and nothing is heard.
  explicit Audio(World& world, std::unique_ptr<AudioOutput> output = nullptr);

  AudioOutput& output() { return *output_; }

  float masterVolume() const { return master_; }
  // Clamped to 0..1.
  void setMasterVolume(float volume);
  float busVolume(AudioBus bus) const { return buses_[static_cast<std::size_t>(bus)]; }
  // Clamped to 0..1; traced as "volume effects|music <volume>".
  void setBusVolume(AudioBus bus, float volume);
  // What an output plays the source at: its volume times its bus's and the master volume.
  float loudness(const AudioSource& source) const { return source.volume() * busVolume(source.bus) * master_; }
  // Every source that has woken and is not destroyed.
  std::vector<AudioSource*> sources() const;

  void beginFrame() override;

private:
  friend class AudioSource;
  void track(AudioSource& source) { sources_.emplace_back(source); }

  World& world_;
  std::unique_ptr<AudioOutput> output_;
  float master_ = 1;
  std::array<float, kAudioBusCount> buses_{1, 1};
  double lastRealtime_;
  std::vector<Ref<AudioSource>> sources_;
};

}  // namespace platform
