#include "game/races/SetPlayerFinalPosition.h"

#include "game/races/FinishingOrder.h"
#include "platform/animation/Animator.h"
#include "platform/core/FindOrFault.h"
#include "platform/physics/Collider.h"

namespace {

void stopAnimation(const platform::GameObject& figure) {
  platform::findOrFault::component<platform::Animator>(figure, "Animator").setEnabled(false);
}

}  // namespace

// The count of arrivals picks the figure that stops, not which opponent arrived.
void SetPlayerFinalPosition::onTriggerEntered(platform::Collider& other) {
  if (!finishing_order::arrive(*this, other.gameObject())) return;
  if (number == 2) stopAnimation(*opp1);
  if (number == 3) stopAnimation(*opp2);
}
