/*
 * Ties the start cameras to the opposite of this object's active state.
 */
#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// The level's start cameras are off while this object is active.
class Level1Startcutscene : public platform::Component {
public:
  object_switch::Object cameraslevel1start;

  void onEnabled() override { object_switch::set(false, cameraslevel1start); }
  // Uses the plain set, so an empty reference faults here too instead of being dropped.
  void onDisabled() override { object_switch::set(true, cameraslevel1start); }

  static void describe(platform::TypeBuilder<Level1Startcutscene>& t) {
    t.field("cameraslevel1start", &Level1Startcutscene::cameraslevel1start);
  }
};
