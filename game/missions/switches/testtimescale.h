#pragma once
#include "platform/core/Component.h"
#include "platform/core/Time.h"

// Freezes the game while its object is shown: per-frame work goes on, timed waits stop. Hiding it
// restores normal speed, whatever had slowed the game before.
class testtimescale : public platform::Component {
public:
  void onEnabled() override { time().setTimeScale(0); }
  void onDisabled() override { time().setTimeScale(1); }
};
