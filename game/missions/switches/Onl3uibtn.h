#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// At the javelin level, shows the level's UI again when this object is deactivated.
class Onl3uibtn : public platform::Component {
public:
  object_switch::Object Uil3;

  void onDisabled() override;

  static void describe(platform::TypeBuilder<Onl3uibtn>& t) { t.field("Uil3", &Onl3uibtn::Uil3); }
};
