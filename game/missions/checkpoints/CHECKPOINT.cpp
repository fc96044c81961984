/*
 * Swaps two markers for a sign when a suitably tagged object enters; the entry handler shows the
 * sign, and the sequence it starts hides it after the wait.
 */
#include "game/missions/checkpoints/CHECKPOINT.h"

#include "platform/physics/Collider.h"

namespace {
constexpr double kMovebackTime = 1;
}  // namespace

void CHECKPOINT::onTriggerEntered(platform::Collider& other) {
  if (other.gameObject().tag() != "checkp") return;
  check1->setActive(false);
  CHECK2->setActive(false);
  moveback->setActive(true);
  startSequence(ofmove(), "ofmove");
}

platform::Sequence CHECKPOINT::ofmove() {
  co_await platform::wait(kMovebackTime);
  moveback->setActive(false);
}
