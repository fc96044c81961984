/*
 * Each frame overwrites every field of the hub from the virtual input, once onStart has found the
 * hub. The weight shifts build on the value already in the hub, so the hub itself is their memory
 * between frames; the other fields come straight from the current input.
 */
#include "game/bicycle/keyboardControls.h"

#include <algorithm>

#include "platform/core/FindOrFault.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace {

// A weight shift that builds by 0.1 a frame while its key is held and drops to 0 without either.
float shifted(float value, bool up, bool down) {
  // Going from 0 to 1 takes about ten frames; with both keys held well inside the limits the two
  // steps cancel out.
  if (up) value = std::min(value + 0.1f, 1.0f);
  if (down) value = std::max(value - 0.1f, -1.0f);
  return up || down ? value : 0.0f;
}

}  // namespace

void keyboardControls::onStart() {
  outsideControls_ = &platform::findOrFault::component<controlHub>(world(), "gameScenario", "controlHub");
}

void keyboardControls::onFrame() {
  const auto& input = world().get<platform::Input>();
  readPedals(input);
  readMassShift(input);
  controlHub& hub = *outsideControls_;
  hub.rearBrakeOn = input.virtualHeld("X");
  hub.restartBike = input.virtualHeld("R");
  hub.fullRestartBike = input.virtualHeld("RightShift");
  // True only in the frame of the press, so holding the key doesn't ask for reverse again.
  hub.reverse = input.virtualWentDown("C");
}

void keyboardControls::readPedals(const platform::Input& input) {
  controlHub& hub = *outsideControls_;
  bool fullPedal = input.virtualHeld("2");
  if (!fullPedal) {
    float axis = input.axis("Vertical");
    // A full forward axis gives 1 / 1.112, about 0.9, while braking keeps its full range down to
    // -1.
    hub.Vertical = axis < 0 ? axis : axis / kForwardScale;
  }
  hub.Horizontal = input.axis("Horizontal");
  if (fullPedal) hub.Vertical = 1;
}

void keyboardControls::readMassShift(const platform::Input& input) {
  controlHub& hub = *outsideControls_;
  hub.VerticalMassShift = shifted(hub.VerticalMassShift, input.virtualHeld("F"), input.virtualHeld("V"));
  hub.HorizontalMassShift = shifted(hub.HorizontalMassShift, input.virtualHeld("E"), input.virtualHeld("Q"));
}
