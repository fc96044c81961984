#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Shows the winner text while this object is active; hiding it also runs while the scene unloads, so
// a failure there is dropped.
class OnOffOnEnableDisable : public platform::Component {
public:
  object_switch::Object winnerText;

  void onEnabled() override { object_switch::set(true, winnerText); }
  void onDisabled() override { object_switch::setIgnoringErrors(false, winnerText); }

  static void describe(platform::TypeBuilder<OnOffOnEnableDisable>& t) {
    t.field("winnerText", &OnOffOnEnableDisable::winnerText);
  }
};
