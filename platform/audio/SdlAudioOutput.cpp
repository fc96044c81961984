/*
 * Connects the game's calls to a Mixer that the audio device's thread drains through a callback.
 * The mixer's voices and volumes are touched only under mutex_, while the pending list belongs to
 * the calling side and the callback does not use it. A play whose clip is still rendering waits in
 * that list until endFrame() finds it ready, so such sounds start only if endFrame() keeps being
 * called.
 */
#include "platform/audio/SdlAudioOutput.h"

#include <SDL2/SDL.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <chrono>

#include "platform/audio/AudioSource.h"

namespace platform {

namespace {

constexpr Uint16 kDeviceFrames = 1024;  // about 21 ms a callback

// ALSA prints lines of its own while SDL probes a machine without a sound card; the one line
// this output reports is what a person needs.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

SdlAudioOutput::SdlAudioOutput(const std::filesystem::path& assetRoot, std::ostream& report)
    : mixer_(assetRoot, report) {}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(const std::filesystem::path& assetRoot, std::ostream& report) {
  // Set before SDL starts, since probing the drivers is what makes ALSA print; the handler applies
  // to the whole process.
  snd_lib_error_set_handler(&ignoreAlsaError);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    report << "sound off: no audio driver starts (" << SDL_GetError() << ")\n";
    return nullptr;
  }
  std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(assetRoot, report));
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kDeviceFrames;
  want.callback = &SdlAudioOutput::pull;
  want.userdata = output.get();
  SDL_AudioSpec have{};
  // With no changes allowed, SDL converts to whatever the device takes, so the callback can rely
  // on mono floats at kSampleRate.
  output->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (output->device_ == 0) {
    report << "sound off: no audio device opens (" << SDL_GetError() << ")\n";
    return nullptr;
  }
  // A device opens paused; the callback runs from here on.
  SDL_PauseAudioDevice(output->device_, 0);
  return output;
}

// Also reached when open() fails after the subsystem started, which it then stops again.
SdlAudioOutput::~SdlAudioOutput() {
  // Closing ends the callback before the mixer and mutex it uses are destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::pull(void* self, Uint8* stream, int bytes) {
  auto& output = *static_cast<SdlAudioOutput*>(self);
  std::lock_guard lock(output.mutex_);
  output.mixer_.render(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
}

void SdlAudioOutput::play(const AudioSource& source) {
  dropPending(source);
  if (source.clip()) {
    // Asked for outside the lock, so starting a render does not hold up the device's thread.
    PendingPlay play{&source, mixer_.clips().sound(*source.clip())};
    if (!ready(play)) {
      std::lock_guard lock(mutex_);
      // The source's earlier voice ends now rather than sounding on until the new clip is ready.
      mixer_.stop(source);
      pending_.push_back(std::move(play));
      return;
    }
  }
  std::lock_guard lock(mutex_);
  mixer_.play(source);
}

void SdlAudioOutput::stop(const AudioSource& source) {
  // Otherwise endFrame() would still start the sound after this stop.
  dropPending(source);
  std::lock_guard lock(mutex_);
  mixer_.stop(source);
}

void SdlAudioOutput::prepare(const AudioClip& clip) { mixer_.clips().sound(clip); }

// Plays those whose clips are rendered now, as the source stands.
void SdlAudioOutput::endFrame(double /*realSeconds*/) {
  if (pending_.empty()) return;
  std::lock_guard lock(mutex_);
  // Moves the ready plays to the back in the order they were asked for, which is the order the
  // mixer then adds its voices.
  auto rendered = std::stable_partition(pending_.begin(), pending_.end(), [this](const PendingPlay& p) { return !ready(p); });
  for (auto it = rendered; it != pending_.end(); ++it) mixer_.play(*it->source);
  pending_.erase(rendered, pending_.end());
}

bool SdlAudioOutput::ready(const PendingPlay& play) const {
  return play.sound.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void SdlAudioOutput::dropPending(const AudioSource& source) {
  std::erase_if(pending_, [&](const PendingPlay& p) { return p.source == &source; });
}

void SdlAudioOutput::setVolume(const AudioSource& source) {
  std::lock_guard lock(mutex_);
  mixer_.setVolume(source);
}

void SdlAudioOutput::update(const AudioSource& source) {
  std::lock_guard lock(mutex_);
  mixer_.update(source);
}

void SdlAudioOutput::setMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  mixer_.setMasterVolume(volume);
}

void SdlAudioOutput::setBusVolume(AudioBus bus, float volume) {
  std::lock_guard lock(mutex_);
  mixer_.setBusVolume(bus, volume);
}

}  // namespace platform
