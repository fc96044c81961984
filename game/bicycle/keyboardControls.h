#pragma once
#include "game/bicycle/controlHub.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Input;
}

// Fills the input hub every frame from the touch-controls layer: the virtual axes "Vertical" and
// "Horizontal" and the virtual keys. Forward input from the axis tops out just under full
// pedalling; only key 2 pedals fully.
class keyboardControls : public platform::Component {
public:
  // How far the axis is scaled down going forward.
  static constexpr float kForwardScale = 1.112f;

  void onStart() override;
  void onFrame() override;

private:
  void readPedals(const platform::Input& input);
  void readMassShift(const platform::Input& input);

  platform::Ref<controlHub> outsideControls_;
};
