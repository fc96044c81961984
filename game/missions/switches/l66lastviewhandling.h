#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Takes the player and the enemy away for the last view of a fight.
class l66lastviewhandling : public platform::Component {
public:
  object_switch::Object player;
  object_switch::Object enemy;

  void onEnabled() override { object_switch::set(false, player, enemy); }

  static void describe(platform::TypeBuilder<l66lastviewhandling>& t) {
    t.field("player", &l66lastviewhandling::player)
        .field("enemy", &l66lastviewhandling::enemy);
  }
};
