#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Turns the start cameras off when this object is activated.
class level22ndcameraTPH : public platform::Component {
public:
  object_switch::Object cameraslevel7start;

  void onEnabled() override { object_switch::set(false, cameraslevel7start); }

  static void describe(platform::TypeBuilder<level22ndcameraTPH>& t) {
    t.field("cameraslevel7start", &level22ndcameraTPH::cameraslevel7start);
  }
};
