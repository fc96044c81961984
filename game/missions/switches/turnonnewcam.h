#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Hands over from one camera to another when this object is deactivated.
class turnonnewcam : public platform::Component {
public:
  object_switch::Object c1;  // turned off
  object_switch::Object c2;  // then turned on

  void onDisabled() override {
    object_switch::set(false, c1);
    object_switch::set(true, c2);
  }

  static void describe(platform::TypeBuilder<turnonnewcam>& t) {
    t.field("c1", &turnonnewcam::c1)
        .field("c2", &turnonnewcam::c2);
  }
};
