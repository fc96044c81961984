/*
 * Keeps a source's play state and position, and passes changes on to the trace and, if the world
 * has an Audio service, to its output. Playing, stopping and volume changes go out at once, while
 * advance() moves the position as the service calls it.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "platform/audio/Audio.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"

namespace platform {

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  // Stopping comes before the swap so that the trace names the old clip.
  if (playing_) stop();
  clip_ = std::move(clip);
}

float AudioSource::volume() const { return std::clamp(volume_, 0.0f, 1.0f); }

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  trace("volume " + formatNumber(volume_));
  if (Audio* audio = world().find<Audio>()) audio->output().setVolume(*this);
}

void AudioSource::play() {
  if (!clip_) return;
  if (!isActiveAndEnabled()) {
    log().info(fmt::format("sound {} not played: its source is inactive", gameObject().path()));
    return;
  }
  playing_ = true;
  position_ = 0;
  trace("play " + clip_->path);
  if (Audio* audio = world().find<Audio>()) audio->output().play(*this);
}

void AudioSource::stop() {
  playing_ = false;
  position_ = 0;
  trace("stop " + (clip_ ? clip_->path : std::string("-")));
  if (Audio* audio = world().find<Audio>()) audio->output().stop(*this);
}

// Only a world with the Audio service moves its sources through their clips.
void AudioSource::onAwake() {
  if (Audio* audio = world().find<Audio>()) audio->track(*this);
}

void AudioSource::onEnabled() {
  // The flag is set even when nothing plays, so playOnAwake acts on the first enabling only.
  if (!beenActive_ && playOnAwake) play();
  beenActive_ = true;
}

// An inactive source is silent, as it would be on a real output.
void AudioSource::onDisabled() {
  if (playing_) stop();
}

void AudioSource::advance(double seconds) {
  if (!playing_) return;
  // A negative pitch still moves forward, at its absolute rate.
  position_ += seconds * std::abs(pitch);
  const double length = clip_->length;
  if (position_ + kTimeSlack < length) return;
  if (loop) {
    // A 2 second loop that reaches 4.5 goes on from about 0.5. Zero length is kept out of fmod,
    // which would give NaN.
    position_ = length > 0 ? std::fmod(position_ + kTimeSlack, length) : 0;
  } else {
    // Running out does not go through stop(), so no stop is traced or sent.
    playing_ = false;
    position_ = 0;
  }
}

void AudioSource::trace(std::string_view what) const {
  world().trace().emit("sound", fmt::format("{} {}", gameObject().path(), what));
}

}  // namespace platform
