#pragma once
#include <string>

#include "game/sounds/EffectVoice.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"

// A swimmer's water, from the state its animator plays: the splash of its dive `diveDelay`
// seconds after it starts its "jump" (when it meets the water), then a stroke each `strokeLength`
// metres it swims in its "swim" state.
class SwimSounds : public platform::Component {
public:
  EffectVoice::Clip dive;
  EffectVoice::Clip stroke;
  float volume = 0.7f;
  float diveDelay = 0.5f;
  float strokeLength = 1.2f;

  void onAwake() override;
  void onEnabled() override { tracking_ = false; }
  void onFrame() override;

  static void describe(platform::TypeBuilder<SwimSounds>& t) {
    t.field("dive", &SwimSounds::dive)
        .field("stroke", &SwimSounds::stroke)
        .field("volume", &SwimSounds::volume)
        .field("diveDelay", &SwimSounds::diveDelay)
        .field("strokeLength", &SwimSounds::strokeLength);
  }

private:
  std::string state() const;

  EffectVoice diveVoice_;
  EffectVoice strokeVoice_;
  bool tracking_ = false;
  std::string state_;
  float untilSplash_ = -1;  // seconds, while a dive is in the air
  platform::Vec3 last_{};
  float swum_ = 0;  // metres since the last stroke
};
