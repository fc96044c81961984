/*
 * Runs a strike as a timed cycle through Ready, WindUp and Recovery. attack() starts it, onFrame()
 * counts each phase down and lands the blow when the wind-up ends, and phase changes go through
 * enter(), which keeps the timer and the cue object in step.
 */
#include "platform/kit/MeleeFighter.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kit/AnimatorCues.h"
#include "platform/kit/Heading.h"
#include "platform/kit/Health.h"

namespace platform {

bool MeleeFighter::down() const {
  // A figure without a Health never counts as down.
  Health* own = gameObject().getComponent<Health>();
  return own && own->isDead();
}

void MeleeFighter::attack() {
  if (striking() || blocking_ || down() || !isActiveAndEnabled()) return;
  enter(Phase::WindUp, windUp);
  ++strikes_;
  cueTrigger(gameObject(), attackTrigger);
}

void MeleeFighter::setBlocking(bool on) {
  // A guard asked for during a wind-up is dropped, not remembered, so the caller has to ask again.
  on = on && !windingUp() && !down();
  if (on == blocking_) return;
  blocking_ = on;
  cueBool(gameObject(), blockParameter, on);
}

bool MeleeFighter::reaches(const Component& target) const {
  Vec3 at = target.transform().position();
  return glm::distance(transform().position(), at) <= reach && faces(transform(), at, arc);
}

void MeleeFighter::onFrame() {
  if (down()) setBlocking(false);
  if (phase_ == Phase::Ready) return;
  phaseLeft_ -= time().delta();
  if (phaseLeft_ > 0) return;
  if (phase_ == Phase::Recovery) return enter(Phase::Ready, 0);
  // Recovery begins before the blow lands, so code that runs on the damage already sees
  // windingUp() as false.
  enter(Phase::Recovery, recovery);
  if (!down()) land();
}

void MeleeFighter::onDisabled() {
  enter(Phase::Ready, 0);
  setBlocking(false);
}

void MeleeFighter::enter(Phase phase, float seconds) {
  phase_ = phase;
  phaseLeft_ = seconds;
  if (GameObject* cue = windUpCue.get()) cue->setActive(phase == Phase::WindUp);
}

void MeleeFighter::land() {
  for (GameObject* other : world().findAllWithTag(targetTag)) {
    Health* target = other->getComponent<Health>();
    // The fighter may carry the target tag itself, so it is skipped.
    if (other != &gameObject() && target && !target->isDead() && reaches(*target)) hit(*target);
  }
}

void MeleeFighter::hit(Health& target) const {
  auto* guard = target.gameObject().getComponent<MeleeFighter>();
  bool blocked = guard && guard->blocking() && faces(guard->transform(), transform().position(), guard->arc);
  // With damage 10 and a blockedShare of 0.25, a blocked strike deals 2.5.
  target.damage(blocked ? damage * guard->blockedShare : damage);
}

}  // namespace platform
