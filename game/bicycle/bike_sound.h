#pragma once
#include <memory>

#include "game/bicycle/controlHub.h"
#include "game/sounds/EffectVoice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

class bicycle_code;

// The skid sound of the sliding rear wheel and the fully braked front wheel. One source serves
// both, so either wheel stopping it silences the other too. Beside it, while the bicycle rolls,
// the chain runs as the rider pedals and the hub's freewheel ticks as it coasts, each at a pitch
// that rises with the speed.
class bike_sound : public platform::Component {
public:
  platform::Ref<bicycle_code> linkToBike;
  platform::Ref<platform::AudioSource> skidSound;
  std::shared_ptr<const platform::AudioClip> skid;
  std::shared_ptr<const platform::AudioClip> chain;
  std::shared_ptr<const platform::AudioClip> freewheel;
  bool isSkidingFront = false;
  bool isSkidingRear = false;
  platform::Ref<platform::GameObject> ctrlHub;
  platform::Ref<controlHub> outsideControls;

  void onStart() override;
  void onFrame() override;

  static void describe(platform::TypeBuilder<bike_sound>& t);

private:
  void silence();
  void skidRear(const bicycle_code& bike);
  void skidFront(const bicycle_code& bike);
  void roll(const bicycle_code& bike);

  EffectVoice chainVoice_;
  EffectVoice freewheelVoice_;
  float sincePush_ = 1;  // seconds since the stick last pushed the pedals
};
