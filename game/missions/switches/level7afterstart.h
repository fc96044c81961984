#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// The level's start cameras are off while this object is active.
class level7afterstart : public platform::Component {
public:
  object_switch::Object cameraslevel7start;

  void onEnabled() override { object_switch::set(false, cameraslevel7start); }
  void onDisabled() override { object_switch::set(true, cameraslevel7start); }

  static void describe(platform::TypeBuilder<level7afterstart>& t) {
    t.field("cameraslevel7start", &level7afterstart::cameraslevel7start);
  }
};
