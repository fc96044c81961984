#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Turns the start cameras off when the level's end is shown.
class level7End : public platform::Component {
public:
  object_switch::Object cameraslevel7start;

  void onEnabled() override { object_switch::set(false, cameraslevel7start); }

  static void describe(platform::TypeBuilder<level7End>& t) {
    t.field("cameraslevel7start", &level7End::cameraslevel7start);
  }
};
