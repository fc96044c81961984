/*
 * Turns its object one time-scaled step per call, so the callers set the pace.
 */
#include "game/missions/switches/CubeRotation1.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {
constexpr float kDegreesPerSecond = 2;
}

void CubeRotation1::Function() {
  log().info("Instacing");
  transform().rotate({0, kDegreesPerSecond * time().delta(), 0});
}
