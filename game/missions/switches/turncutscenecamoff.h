#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Turns the cutscene camera off when this object is deactivated; a failure (also while the scene
// unloads) is dropped.
class turncutscenecamoff : public platform::Component {
public:
  object_switch::Object _cutscenecam;

  void onDisabled() override { object_switch::setIgnoringErrors(false, _cutscenecam); }

  static void describe(platform::TypeBuilder<turncutscenecamoff>& t) {
    t.field("_cutscenecam", &turncutscenecamoff::_cutscenecam);
  }
};
