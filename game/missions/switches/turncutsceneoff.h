#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Turns the cutscene off when this object is activated; a failure is dropped.
class turncutsceneoff : public platform::Component {
public:
  object_switch::Object cutscene;

  void onEnabled() override { object_switch::setIgnoringErrors(false, cutscene); }

  static void describe(platform::TypeBuilder<turncutsceneoff>& t) { t.field("cutscene", &turncutsceneoff::cutscene); }
};
