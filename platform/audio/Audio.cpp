#include "platform/audio/Audio.h"

#include <algorithm>

#include "platform/core/Format.h"
#include "platform/core/World.h"

namespace platform {

Audio::Audio(World& world, std::unique_ptr<AudioOutput> output)
    : world_(world),
      output_(output ? std::move(output) : std::make_unique<SilentAudioOutput>()),
      lastRealtime_(world.time().realtime()) {}

void Audio::setMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  world_.trace().emit("volume", "master " + formatNumber(master_));
  output_->setMasterVolume(master_);
}

void Audio::setBusVolume(AudioBus bus, float volume) {
  float& v = buses_[static_cast<std::size_t>(bus)];
  v = std::clamp(volume, 0.0f, 1.0f);
  const bool music = bus == AudioBus::Music;
  world_.trace().emit("volume", (music ? "music " : "effects ") + formatNumber(v));
  output_->setBusVolume(bus, v);
}

std::vector<AudioSource*> Audio::sources() const {
  std::vector<AudioSource*> out;
  for (const Ref<AudioSource>& s : sources_)
    if (AudioSource* live = s.get()) out.push_back(live);
  return out;
}

void Audio::beginFrame() {
  // The step is taken from real time itself rather than the rounded float frame delta, so that a
  // clip's end falls on the frame where its length has passed, also for long clips.
  const double now = world_.time().realtime();
  const double step = now - lastRealtime_;
  lastRealtime_ = now;
  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
  for (const Ref<AudioSource>& s : sources_) {
    s->advance(step);
    if (s->isPlaying()) output_->update(*s);
  }
  output_->endFrame(step);
}

}  // namespace platform
