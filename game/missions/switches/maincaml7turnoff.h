#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// The main camera is off while this object is active.
class maincaml7turnoff : public platform::Component {
public:
  object_switch::Object _maincam;

  void onEnabled() override { object_switch::set(false, _maincam); }
  void onDisabled() override { object_switch::set(true, _maincam); }

  static void describe(platform::TypeBuilder<maincaml7turnoff>& t) { t.field("_maincam", &maincaml7turnoff::_maincam); }
};
