#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// A greeting on the way: the player's entry hands over to a cutscene in which a figure waves
// hello, and after it the player goes on with the next destination marker.
class nextCS : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;

  Object player;
  Object control;
  Object control2;  // not used
  Object cs2;
  Object cube;
  Object playercam;
  Object dummygirl;
  Object desti;
  Object maimcontrol;
  int currentPlayer = 0;  // not used

  void onTriggerEntered(platform::Collider& other) override;
  platform::Sequence StartCS2();

  static void describe(platform::TypeBuilder<nextCS>& t) {
    t.field("player", &nextCS::player)
        .field("control", &nextCS::control)
        .field("control2", &nextCS::control2)
        .field("cs2", &nextCS::cs2)
        .field("cube", &nextCS::cube)
        .field("playercam", &nextCS::playercam)
        .field("dummygirl", &nextCS::dummygirl)
        .field("desti", &nextCS::desti)
        .field("maimcontrol", &nextCS::maimcontrol)
        .field("currentPlayer", &nextCS::currentPlayer);
  }
};
