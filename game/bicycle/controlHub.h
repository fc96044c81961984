#pragma once
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// The bicycle's input hub on "gameScenario": plain data that the input components write every
// frame and the bicycle reads every physics step.
class controlHub : public platform::Component {
public:
  float Vertical = 0;             // > 0 pedal (backward in reverse), < 0 front brake
  float Horizontal = 0;           // > 0 steer right
  float VerticalMassShift = 0;    // rider's weight fore (+) or aft (-)
  float HorizontalMassShift = 0;  // rider's weight right (+) or left (-)
  bool rearBrakeOn = false;
  bool restartBike = false;      // put the bicycle back on its wheels where it is
  bool fullRestartBike = false;  // with restartBike: at the start point
  bool reverse = false;          // one-shot request to toggle reverse, consumed by the bicycle

  static void describe(platform::TypeBuilder<controlHub>& t) {
    t.field("Vertical", &controlHub::Vertical)
        .field("Horizontal", &controlHub::Horizontal)
        .field("VerticalMassShift", &controlHub::VerticalMassShift)
        .field("HorizontalMassShift", &controlHub::HorizontalMassShift)
        .field("rearBrakeOn", &controlHub::rearBrakeOn)
        .field("restartBike", &controlHub::restartBike)
        .field("fullRestartBike", &controlHub::fullRestartBike)
        .field("reverse", &controlHub::reverse);
  }
};
