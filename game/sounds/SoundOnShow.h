#pragma once
#include <memory>

#include "game/sounds/EffectVoice.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// Plays its clip each time its object is shown: the whistle as the runners take the track, the
// crowd as a result banner goes up, the javelin's whoosh as it flies. The sound comes from
// `speaker` when set, an object that stays shown for the sound's length, so that a banner shown
// for a moment does not cut its cheer short.
class SoundOnShow : public platform::Component {
public:
  EffectVoice::Clip clip;
  float volume = 1;
  platform::Ref<platform::GameObject> speaker;

  void onEnabled() override;

  static void describe(platform::TypeBuilder<SoundOnShow>& t) {
    t.field("clip", &SoundOnShow::clip).field("volume", &SoundOnShow::volume).field("speaker", &SoundOnShow::speaker);
  }

private:
  EffectVoice voice_;
  bool attached_ = false;
};
