#pragma once
#include <memory>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// The music of a kind of level (a fight, a school day): it takes the place of the gameplay music
// while its level object is on, and gives it back (silenced) when the level goes with its scene,
// so that what comes next starts from the gameplay music as it does after every other level.
class LevelMusic : public platform::Component {
public:
  std::shared_ptr<const platform::AudioClip> music;

  void onEnabled() override;
  void onDisabled() override;

  static void describe(platform::TypeBuilder<LevelMusic>& t) { t.field("music", &LevelMusic::music); }
};
