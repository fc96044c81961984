#pragma once
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Turns its own object about its vertical axis every frame, and has the CubeRotation1 object turn
// along (2 degrees a second for each CubeRotation in the scene).
class CubeRotation : public platform::Component {
public:
  float degreesPerSecond = 20;

  void onFrame() override;

  static void describe(platform::TypeBuilder<CubeRotation>& t) {
    t.field("degreesPerSecond", &CubeRotation::degreesPerSecond);
  }
};
