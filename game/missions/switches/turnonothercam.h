#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Turns the other camera on when this object is deactivated; a failure (also while the scene
// unloads) is dropped.
class turnonothercam : public platform::Component {
public:
  object_switch::Object othercam;

  void onDisabled() override { object_switch::setIgnoringErrors(true, othercam); }

  static void describe(platform::TypeBuilder<turnonothercam>& t) { t.field("othercam", &turnonothercam::othercam); }
};
