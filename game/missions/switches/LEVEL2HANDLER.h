/*
 * Switches two scene objects off on activation, with no counterpart that restores them.
 */
#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Takes two figures away when this object is activated.
class LEVEL2HANDLER : public platform::Component {
public:
  object_switch::Object dAI1;
  object_switch::Object dAI2;

  // An empty dAI1 faults first, which leaves dAI2 as it was.
  void onEnabled() override { object_switch::set(false, dAI1, dAI2); }

  static void describe(platform::TypeBuilder<LEVEL2HANDLER>& t) {
    t.field("dAI1", &LEVEL2HANDLER::dAI1)
        .field("dAI2", &LEVEL2HANDLER::dAI2);
  }
};
