/*
 * Shortens the camera's view distance while this object is enabled in the race level, then
 * lengthens it and enables the rider's animator on disable.
 */
#include "game/bicycle/TurnPLayercycleonL7.h"

#include "game/bicycle/BicycleRaceLevel.h"
#include "game/bicycle/biker_logic_animator.h"
#include "game/shell/SavedProgress.h"
#include "platform/core/Camera.h"
#include "platform/core/FindOrFault.h"

namespace {
// Far plane distance: geometry more than 5 units ahead of the camera is not drawn.
constexpr float kSectionFarClip = 5;
constexpr float kOpenFarClip = 200;
}  // namespace

bool TurnPLayercycleonL7::inRaceLevel() const { return SavedProgress::of(*this).selectedLevel() == kBicycleRaceLevel; }

platform::Camera& TurnPLayercycleonL7::camera() const {
  return platform::findOrFault::component<platform::Camera>(*camra, "Camera");
}

void TurnPLayercycleonL7::onEnabled() {
  if (inRaceLevel()) camera().farClipPlane = kSectionFarClip;
}

void TurnPLayercycleonL7::onDisabled() {
  if (!inRaceLevel()) return;
  platform::findOrFault::component<biker_logic_animator>(*player, "biker_logic_animator").setEnabled(true);
  // Sets a fixed 200, not the distance the camera had before onEnabled.
  camera().farClipPlane = kOpenFarClip;
  log().info("Log working on brain camera disable");
}
