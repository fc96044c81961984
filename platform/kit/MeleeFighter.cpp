#include "platform/kit/MeleeFighter.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kit/AnimatorCues.h"
#include "platform/kit/Heading.h"
#include "platform/kit/Health.h"

namespace platform {

bool MeleeFighter::down() const {
  Health* own = gameObject().getComponent<Health>();
  return own && own->isDead();
}

void MeleeFighter::attack() {
  if (striking() || blocking_ || down() || !isActiveAndEnabled()) return;
  phase_ = Phase::WindUp;
  phaseLeft_ = windUp;
  ++strikes_;
  cueTrigger(gameObject(), attackTrigger);
}

void MeleeFighter::setBlocking(bool on) {
  on = on && !striking() && !down();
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
  if (phase_ == Phase::Recovery) {
    phase_ = Phase::Ready;
    return;
  }
  phase_ = Phase::Recovery;
  phaseLeft_ = recovery;
  if (!down()) land();
}

void MeleeFighter::onDisabled() {
  phase_ = Phase::Ready;
  setBlocking(false);
}

void MeleeFighter::land() {
  for (GameObject* other : world().findAllWithTag(targetTag)) {
    Health* target = other->getComponent<Health>();
    if (other != &gameObject() && target && !target->isDead() && reaches(*target)) hit(*target);
  }
}

void MeleeFighter::hit(Health& target) const {
  auto* guard = target.gameObject().getComponent<MeleeFighter>();
  bool blocked = guard && guard->blocking() && faces(guard->transform(), transform().position(), guard->arc);
  target.damage(blocked ? damage * guard->blockedShare : damage);
}

}  // namespace platform
