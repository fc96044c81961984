#pragma once
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Plays the sound manager's level-complete or level-failed jingle when its result screen shows.
class JingleOnShow : public platform::Component {
public:
  bool complete = true;

  void onEnabled() override;

  static void describe(platform::TypeBuilder<JingleOnShow>& t) { t.field("complete", &JingleOnShow::complete); }
};
