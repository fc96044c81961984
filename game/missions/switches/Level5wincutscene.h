#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Turns the end camera and the third-person camera off when the win cutscene starts.
class Level5wincutscene : public platform::Component {
public:
  object_switch::Object WincutScenelevel2;  // not used
  object_switch::Object level2Ecamera;
  object_switch::Object TPC;  // the third-person camera

  void onEnabled() override { object_switch::set(false, level2Ecamera, TPC); }

  static void describe(platform::TypeBuilder<Level5wincutscene>& t) {
    t.field("WincutScenelevel2", &Level5wincutscene::WincutScenelevel2)
        .field("level2Ecamera", &Level5wincutscene::level2Ecamera)
        .field("TPC", &Level5wincutscene::TPC);
  }
};
