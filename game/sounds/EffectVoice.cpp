/*
 * Wraps one audio source that attach creates; before that, or after an attach without a clip,
 * play, stop and setPitch do nothing.
 */
#include "game/sounds/EffectVoice.h"

#include "platform/core/GameObject.h"

void EffectVoice::attach(const platform::Component& owner, const Clip& clip, float volume, bool loop,
                         platform::GameObject* speaker) {
  if (!clip) return;
  // Each call with a clip adds another source and `source_` keeps only the newest, so attach once
  // per voice.
  platform::AudioSource& source = (speaker ? *speaker : owner.gameObject()).addComponent<platform::AudioSource>();
  source.bus = platform::AudioBus::Effects;
  source.loop = loop;
  source.setClip(clip);
  source.setVolume(volume);
  source_ = &source;
}

void EffectVoice::play() {
  if (source_) source_->play();
}

void EffectVoice::stop() {
  if (isPlaying()) source_->stop();
}

void EffectVoice::setPitch(float pitch) {
  if (source_) source_->pitch = pitch;
}
