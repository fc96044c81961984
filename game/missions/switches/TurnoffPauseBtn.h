#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Hides the pause button when this object is activated.
class TurnoffPauseBtn : public platform::Component {
public:
  object_switch::Object Pbtn;  // the pause button

  void onEnabled() override { object_switch::set(false, Pbtn); }

  static void describe(platform::TypeBuilder<TurnoffPauseBtn>& t) { t.field("Pbtn", &TurnoffPauseBtn::Pbtn); }
};
