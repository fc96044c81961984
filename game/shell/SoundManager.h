#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// The game's music and sound effects, one instance for the whole run. Its sources and clips come
// with the sound issue; until then the play operations are accepted and play nothing.
class SoundManager : public platform::Component {
public:
  inline static platform::Ref<SoundManager> _SoundManager;

  void onAwake() override {
    if (!_SoundManager) _SoundManager = this;
  }
  void playGameplaySounds(float /*temp*/) {}
  void playButtonClickSound() {}

  static void describe(platform::TypeBuilder<SoundManager>& t) {
    t.method("playButtonClickSound", &SoundManager::playButtonClickSound);
  }
};
