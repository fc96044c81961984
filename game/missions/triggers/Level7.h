#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// The start of a swimming race: the player's entry plays the start cutscene, then the swimmers
// dive in and the opponents swim off along their paths.
class Level7 : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;

  Object cubeswim;  // not used
  Object cs5;
  Object playermaincamera;
  Object joy1;
  Object swimopp1, swimopp2, swimopp3, swimopp4;
  Object swimplayer;
  Object dummyplayer;
  platform::EventList onCutSceneEndEvent;

  void onTriggerEntered(platform::Collider& other) override;
  platform::Sequence cson2();

  static void describe(platform::TypeBuilder<Level7>& t) {
    t.field("cubeswim", &Level7::cubeswim)
        .field("cs5", &Level7::cs5)
        .field("playermaincamera", &Level7::playermaincamera)
        .field("joy1", &Level7::joy1)
        .field("swimopp1", &Level7::swimopp1)
        .field("swimopp2", &Level7::swimopp2)
        .field("swimopp3", &Level7::swimopp3)
        .field("swimopp4", &Level7::swimopp4)
        .field("swimplayer", &Level7::swimplayer)
        .field("dummyplayer", &Level7::dummyplayer)
        .field("onCutSceneEndEvent", &Level7::onCutSceneEndEvent);
  }

private:
  std::array<platform::GameObject*, 4> opponents() const;
  void setFollowDistance() const;
};
