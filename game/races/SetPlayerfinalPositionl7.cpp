/*
 * Hands each contact to finishing_order::arrive, which advances number, and ignores its result.
 */
#include "game/races/SetPlayerfinalPositionl7.h"

#include "game/races/FinishingOrder.h"
#include "platform/physics/Collider.h"

void SetPlayerfinalPositionl7::onTriggerEntered(platform::Collider& other) {
  finishing_order::arrive(*this, other.gameObject());
}
