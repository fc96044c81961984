#pragma once
#include <cstdint>
#include <filesystem>
#include <iostream>

#include "platform/audio/Mixer.h"
#include "platform/audio/WavWriter.h"

namespace platform {

// Records the mix to a WAV file as the run's real time passes: each frame appends exactly the
// samples its seconds owe, counted from the run's total so that rounding never drifts. Runs that
// make the same calls write the same bytes.
class WavRecorder : public AudioOutput {
public:
  // A std::runtime_error naming the file when it cannot be created.
  WavRecorder(std::filesystem::path assetRoot, const std::filesystem::path& file, std::ostream& report = std::cerr);

  void play(const AudioSource& source) override { mixer_.play(source); }
  void stop(const AudioSource& source) override { mixer_.stop(source); }
  void setVolume(const AudioSource& source) override { mixer_.setVolume(source); }
  void update(const AudioSource& source) override { mixer_.update(source); }
  void setMasterVolume(float volume) override { mixer_.setMasterVolume(volume); }
  void setBusVolume(AudioBus bus, float volume) override { mixer_.setBusVolume(bus, volume); }
  void endFrame(double realSeconds) override;

  // Writes the header's sizes; also done when the recorder is destroyed.
  void close() { file_.close(); }

private:
  Mixer mixer_;
  WavWriter file_;
  double seconds_ = 0;
};

}  // namespace platform
