#pragma once
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Turns the debug log on or off for the rest of the run when its scene starts.
class DisableLogs : public platform::Component {
public:
  bool ShowLogs = true;

  void onStart() override;

  static void describe(platform::TypeBuilder<DisableLogs>& t) { t.field("ShowLogs", &DisableLogs::ShowLogs); }
};
