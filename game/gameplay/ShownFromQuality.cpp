/*
 * Switches the listed objects by quality level, checked again each late frame, touching only those
 * whose state differs.
 */
#include "game/gameplay/ShownFromQuality.h"

#include "platform/core/World.h"
#include "platform/device/Device.h"

void ShownFromQuality::follow() {
  const bool shown = world().get<platform::Device>().qualityLevel() >= minimumQuality;
  for (const auto& part : parts)
    if (part && part->activeSelf() != shown) part->setActive(shown);
}
