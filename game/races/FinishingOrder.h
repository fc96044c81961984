#pragma once
#include "game/shell/SavedProgress.h"
#include "platform/core/GameObject.h"

// What both finishing-order markers do alike. `Marker` has the fields `no`, `ns` and `number`
// (the place that the next arrival takes, from 1).
namespace finishing_order {

// An opponent's arrival stores the place it takes under "positionsecond" and shows `ns` when the
// second or third place is next; the player arriving before any opponent shows `no`. True for an
// opponent's arrival.
template <class Marker>
bool arrive(Marker& marker, const platform::GameObject& arriving) {
  if (arriving.compareTag("opp")) {
    SavedProgress::of(marker).setPositionSecond(marker.number++);
    if (marker.number == 2 || marker.number == 3) marker.ns->setActive(true);
    return true;
  }
  if (arriving.compareTag("Player") && marker.number == 1) marker.no->setActive(true);
  return false;
}

}  // namespace finishing_order
