#pragma once
#include <memory>
#include <string_view>

#include "platform/audio/AudioBus.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace platform {

// Plays a sound clip. Without an output backend its state is still exact: a playing source moves
// through its clip by the real frame time times |pitch| (advanced by the Audio service); a
// non-looping one stops at the clip's end, a looping one wraps until stopped.
class AudioSource : public Component {
public:
  bool loop = false;
  float pitch = 1;
  bool playOnAwake = false;  // starts playing the first time the source becomes active
  AudioBus bus = AudioBus::Effects;  // read when the source starts playing

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Replacing the clip stops the one playing.
  void setClip(std::shared_ptr<const AudioClip> clip);
  // In 0..1: values outside, also from a scene file, read as clamped.
  float volume() const;
  void setVolume(float volume);

  // From the start of the clip. Without a clip, or while the source is inactive, nothing plays.
  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  // Seconds into the clip; 0 when stopped. Hides Component::time(): reach the world's clock
  // through world().time() here.
  float time() const { return static_cast<float>(position_); }

  void onAwake() override;
  void onEnabled() override;
  void onDisabled() override;

  static void describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip_)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume_)
        .field("pitch", &AudioSource::pitch)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("bus", &AudioSource::bus)
        .method("play", &AudioSource::play)
        .method("stop", &AudioSource::stop);
  }

private:
  friend class Audio;
  void advance(double seconds);
  void trace(std::string_view what) const;

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  bool playing_ = false;
  bool beenActive_ = false;
  double position_ = 0;
};

}  // namespace platform
