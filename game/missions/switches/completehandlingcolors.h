#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Hides the listed objects, in order, when this object is activated.
class completehandlingcolors : public platform::Component {
public:
  object_switch::Objects obj;

  void onEnabled() override { object_switch::set(false, obj); }

  static void describe(platform::TypeBuilder<completehandlingcolors>& t) {
    t.field("obj", &completehandlingcolors::obj);
  }
};
