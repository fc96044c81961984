#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// At the javelin level, until the javelin button has been pressed, the level's UI and button are
// hidden while this object is active.
class OffUIL3 : public platform::Component {
public:
  object_switch::Object Uil3;
  object_switch::Object buttonui;

  void onEnabled() override;
  void onDisabled() override;

  static void describe(platform::TypeBuilder<OffUIL3>& t) {
    t.field("Uil3", &OffUIL3::Uil3).field("buttonui", &OffUIL3::buttonui);
  }

private:
  bool beforeTheThrow() const;
};
