/*
 * Turns trigger entries into progress along the route. The gate's tag gives its position, which
 * decides what to hide and show, while checkPoint merely counts the gates passed. onFrame()
 * watches that count and starts the completion sequence once, separately from what the last gate
 * does.
 */
#include "game/missions/checkpoints/GetChecksPoints.h"

#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "game/gameplay/GameplayScript_Handler.h"
#include "platform/core/Fault.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/physics/Collider.h"

namespace {
constexpr std::string_view kGateTag = "CheckPoint";
constexpr int kLastGate = 9;
constexpr int kGatesToPass = 5;
constexpr double kPanelTime = 2;

// The route position of a gate tag: "CheckPoint" is 0, "CheckPoint1" to "CheckPoint9" are 1 to 9.
std::optional<int> routePosition(std::string_view tag) {
  if (tag == kGateTag) return 0;
  // The length test keeps out "CheckPoint10" and the digit range keeps out "CheckPoint0".
  if (tag.size() == kGateTag.size() + 1 && tag.starts_with(kGateTag) && tag.back() >= '1' && tag.back() <= '9')
    return tag.back() - '0';
  return std::nullopt;
}
}  // namespace

void GetChecksPoints::onTriggerEntered(platform::Collider& other) {
  const std::string& tag = other.gameObject().tag();
  std::optional<int> position = routePosition(tag);
  if (!position) return;
  // Runs before the count and the gates change, so a fault leaves both untouched.
  requireGates(*position, tag);
  ++checkPoint;
  allPoints[static_cast<std::size_t>(*position)]->setActive(false);
  if (*position == kLastGate) return passLastGate();
  allPoints[static_cast<std::size_t>(*position + 1)]->setActive(true);
}

void GetChecksPoints::requireGates(int position, const std::string& tag) const {
  // The last gate touches only its own entry, so position 9 needs 10 entries; an earlier gate also
  // shows its successor, so position 3 needs 5.
  std::size_t needed = static_cast<std::size_t>(position == kLastGate ? position + 1 : position + 2);
  if (allPoints.size() < needed)
    throw platform::Fault("allPoints", fmt::format("the gate tagged \"{}\" needs {} entries in allPoints, it holds {}",
                                                   tag, needed, allPoints.size()));
}

void GetChecksPoints::passLastGate() {
  cycleControl->setActive(false);
  greenPanel->setActive(true);
  world().get<platform::Device>().vibrate();
}

// From the fifth gate on: two gates passed within one frame must not carry the count past the test.
void GetChecksPoints::onFrame() {
  if (checkPoint < kGatesToPass || levelCompStarted_) return;
  // The count stays at or above the limit, so without this flag each later frame would start
  // another sequence.
  levelCompStarted_ = true;
  startSequence(levelComp(), "levelComp");
}

platform::Sequence GetChecksPoints::levelComp() {
  co_await platform::wait(kPanelTime);
  greenPanel->setActive(false);
  GameplayScript_Handler::gsh->levelFail_CompleteStatusEvent(true);
}
