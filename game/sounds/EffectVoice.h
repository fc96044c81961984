#pragma once
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// One sound effect of a component: an audio source of its own on an object, on the effects bus
// (whose volume is the stored "SFXVol"). Without a clip the voice makes no source and stays silent.
class EffectVoice {
public:
  using Clip = std::shared_ptr<const platform::AudioClip>;

  // The source goes on `speaker`, the object the sound comes from; the owner's object by default.
  void attach(const platform::Component& owner, const Clip& clip, float volume, bool loop = false,
              platform::GameObject* speaker = nullptr);
  // From the clip's start, cutting off what the voice played.
  void play();
  void stop();
  bool isPlaying() const { return source_ && source_->isPlaying(); }
  void setPitch(float pitch);

private:
  platform::Ref<platform::AudioSource> source_;
};
