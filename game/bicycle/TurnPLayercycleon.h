#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// Switches the rider object on when its own object is enabled.
class TurnPLayercycleon : public platform::Component {
public:
  platform::Ref<platform::GameObject> player;

  void onEnabled() override { player->setActive(true); }

  static void describe(platform::TypeBuilder<TurnPLayercycleon>& t) { t.field("player", &TurnPLayercycleon::player); }
};
