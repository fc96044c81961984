#pragma once
#include "game/sounds/EffectVoice.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// A fighter's fight as heard: the swing of each strike it starts, and each strike it takes as a
// hit, or as a block when its guard was up. Read from its MeleeFighter and Health.
class FightSounds : public platform::Component {
public:
  EffectVoice::Clip swing;
  EffectVoice::Clip hit;
  EffectVoice::Clip block;
  float volume = 0.7f;

  void onAwake() override;
  void onEnabled() override { tracking_ = false; }
  void onFrame() override;

  static void describe(platform::TypeBuilder<FightSounds>& t) {
    t.field("swing", &FightSounds::swing)
        .field("hit", &FightSounds::hit)
        .field("block", &FightSounds::block)
        .field("volume", &FightSounds::volume);
  }

private:
  EffectVoice swingVoice_;
  EffectVoice impactVoice_;  // one source for hits and blocks: a fighter takes one strike at a time
  EffectVoice blockVoice_;
  bool tracking_ = false;
  int strikes_ = 0;
  float health_ = 0;
};
