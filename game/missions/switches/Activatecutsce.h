#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Starts a cutscene: activates it when this object is activated.
class Activatecutsce : public platform::Component {
public:
  object_switch::Object cutscene;

  void onEnabled() override { object_switch::set(true, cutscene); }

  static void describe(platform::TypeBuilder<Activatecutsce>& t) { t.field("cutscene", &Activatecutsce::cutscene); }
};
