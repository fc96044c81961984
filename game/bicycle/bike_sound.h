#pragma once
#include <memory>

#include "game/bicycle/controlHub.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

class bicycle_code;

// The skid sound of the sliding rear wheel and the fully braked front wheel. One source serves
// both, so either wheel stopping it silences the other too.
class bike_sound : public platform::Component {
public:
  platform::Ref<bicycle_code> linkToBike;
  platform::Ref<platform::AudioSource> skidSound;
  std::shared_ptr<const platform::AudioClip> skid;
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
};
