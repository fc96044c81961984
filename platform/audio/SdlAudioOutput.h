#pragma once
#include <SDL2/SDL_audio.h>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/Mixer.h"

namespace platform {

// Plays the mix on the default audio device: the device's thread pulls samples from the mixer,
// and the game's calls reach the mixer under the same lock. Clips render on worker threads from
// when they load; a source played before its clip is rendered starts at the first frame after the
// render, so no frame waits on a synthesis.
class SdlAudioOutput : public AudioOutput {
public:
  // The output on the default device (SDL_AUDIODRIVER chooses the driver), or nullptr after one
  // line on `report` when no device opens: the Audio service is then silent and the game goes on.
  static std::unique_ptr<SdlAudioOutput> open(const std::filesystem::path& assetRoot, std::ostream& report = std::cerr);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void play(const AudioSource& source) override;
  void stop(const AudioSource& source) override;
  void setVolume(const AudioSource& source) override;
  void update(const AudioSource& source) override;
  void setMasterVolume(float volume) override;
  void setBusVolume(AudioBus bus, float volume) override;
  void prepare(const AudioClip& clip) override;
  void endFrame(double realSeconds) override;

private:
  SdlAudioOutput(const std::filesystem::path& assetRoot, std::ostream& report);
  static void pull(void* self, Uint8* stream, int bytes);

  struct PendingPlay {
    const AudioSource* source;
    ClipPcmCache::Sound sound;
  };
  bool ready(const PendingPlay& play) const;
  void dropPending(const AudioSource& source);

  std::mutex mutex_;
  Mixer mixer_;
  std::vector<PendingPlay> pending_;  // plays waiting for their clip's render, in order
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace platform
