/*
 * Turns the shared CubeRotation1 instance, then its own object, on every frame.
 */
#include "game/missions/switches/CubeRotation.h"

#include "game/missions/switches/CubeRotation1.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void CubeRotation::onFrame() {
  CubeRotation1::instance->Function();
  // At 20 degrees per second, a 0.05 s frame turns it 1 degree.
  transform().rotate({0, degreesPerSecond * time().delta(), 0});
}
