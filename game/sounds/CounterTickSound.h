#pragma once
#include <string>

#include "game/sounds/EffectVoice.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// A tick each time the number of its Text label changes while shown: the coins counting up. A
// counter that runs faster than `minInterval` seconds a change ticks at that pace, not every frame.
class CounterTickSound : public platform::Component {
public:
  EffectVoice::Clip clip;
  float volume = 0.5f;
  float minInterval = 0.06f;

  void onAwake() override;
  void onEnabled() override;
  void onFrame() override;

  static void describe(platform::TypeBuilder<CounterTickSound>& t) {
    t.field("clip", &CounterTickSound::clip)
        .field("volume", &CounterTickSound::volume)
        .field("minInterval", &CounterTickSound::minInterval);
  }

private:
  const std::string& label() const;

  EffectVoice voice_;
  std::string shown_;
  float sinceTick_ = 0;
};
