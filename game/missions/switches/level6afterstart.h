#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// The level's start cameras are off while this object is active.
class level6afterstart : public platform::Component {
public:
  object_switch::Object cameraslevel6start;

  void onEnabled() override { object_switch::set(false, cameraslevel6start); }
  void onDisabled() override { object_switch::set(true, cameraslevel6start); }

  static void describe(platform::TypeBuilder<level6afterstart>& t) {
    t.field("cameraslevel6start", &level6afterstart::cameraslevel6start);
  }
};
