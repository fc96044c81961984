#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Turns every other camera off, in order, when this camera's object is activated.
class OnEnableoffOthercameras : public platform::Component {
public:
  object_switch::Objects Cameras;

  void onEnabled() override { object_switch::set(false, Cameras); }

  static void describe(platform::TypeBuilder<OnEnableoffOthercameras>& t) {
    t.field("Cameras", &OnEnableoffOthercameras::Cameras);
  }
};
