#pragma once
#include "game/sounds/EffectVoice.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// The crowd's groan at a lost level, played by the gameplay controller in the frame the failure is
// reported, however the level was lost (a fall, a crash, a failed paper, the countdown). A loss
// whose own moment already groaned (a loser's banner, a missed throw) is not groaned at twice:
// some source in the scene has then played the same clip, and the scene is loaded anew for every
// play.
class CrowdGroan : public platform::Component {
public:
  EffectVoice::Clip clip;
  float volume = 1;

  void levelLost();

  static void describe(platform::TypeBuilder<CrowdGroan>& t) {
    t.field("clip", &CrowdGroan::clip).field("volume", &CrowdGroan::volume);
  }

private:
  bool groanedInScene() const;

  EffectVoice voice_;
  bool attached_ = false;
};
