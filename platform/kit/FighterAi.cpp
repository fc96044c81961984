/*
 * Drives a MeleeFighter without a player. Each frame it settles on an opponent, then turns and
 * walks toward it, decides on blocking and tries to strike, in that order. With no opponent, or
 * when the fighter itself is down, it halts instead.
 */
#include "platform/kit/FighterAi.h"

#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/kit/AnimatorCues.h"
#include "platform/kit/Heading.h"
#include "platform/kit/Health.h"
#include "platform/kit/MeleeFighter.h"
#include "platform/kit/Walking.h"

namespace platform {

MeleeFighter& FighterAi::fighter() const {
  auto* f = gameObject().getComponent<MeleeFighter>();
  if (!f) throw Fault("", "a fighter AI needs a MeleeFighter on its object");
  return *f;
}

Health* FighterAi::opponent(const MeleeFighter& self) {
  // The known opponent is kept while it is active and alive, so the tag search runs only when a
  // new one is needed. isDead() is not a mere query: it can set off the fall of a Health at or
  // below 0.
  if (Health* known = opponent_.get(); known && known->gameObject().activeInHierarchy() && !known->isDead())
    return known;
  opponent_ = nullptr;
  for (GameObject* other : world().findAllWithTag(self.targetTag)) {
    auto* health = other->getComponent<Health>();
    // The fighter may bear the tag it aims at, so it leaves itself out.
    if (other != &gameObject() && health && !health->isDead()) {
      opponent_ = health;
      break;
    }
  }
  return opponent_.get();
}

void FighterAi::onFrame() {
  MeleeFighter& self = fighter();
  Health* foe = self.down() ? nullptr : opponent(self);
  if (!foe) return halt(self);
  float dt = time().delta();
  approach(self, *foe, dt);
  guard(self, *foe);
  strike(self, *foe, dt);
}

void FighterAi::approach(MeleeFighter& self, const Health& foe, float dt) {
  Vec3 toward = flattened(foe.transform().position() - transform().position());
  transform().setRotation(turnedToward(transform().rotation(), toward, turnSpeed * dt));
  // With a reach of 2 and closeIn 0.8 it stops at 1.6. At distance 0 this is true as well for any
  // reach and closeIn not below 0, which keeps normalize away from a zero vector.
  bool close = glm::length(toward) <= self.reach * closeIn;
  Vec3 velocity = close ? Vec3(0, 0, 0) : glm::normalize(toward) * moveSpeed;
  walk(gameObject(), velocity, dt);
  cueFloat(gameObject(), speedParameter, glm::length(velocity));
}

void FighterAi::guard(MeleeFighter& self, const Health& foe) {
  auto* attacker = foe.gameObject().getComponent<MeleeFighter>();
  if (!attacker) return;
  // Draws once for each new value of strikes(). Drawing every frame of a wind-up would make a
  // block far likelier than blockChance.
  if (attacker->windingUp() && attacker->strikes() != strikeSeen_) {
    strikeSeen_ = attacker->strikes();
    guarding_ = world().random().range(0.0f, 1.0f) < blockChance;
  }
  self.setBlocking(guarding_ && attacker->windingUp());
}

void FighterAi::strike(MeleeFighter& self, const Health& foe, float dt) {
  pauseLeft_ -= dt;
  if (pauseLeft_ > 0 || !self.reaches(foe)) return;
  self.attack();
  // The pause starts only if the fighter is winding up after the call; otherwise the attack is
  // tried again next frame. With the defaults it lasts 1.5 to 2.5 seconds.
  if (self.windingUp()) pauseLeft_ = attackPause + world().random().range(0.0f, pauseSpread);
}

void FighterAi::halt(MeleeFighter& self) {
  self.setBlocking(false);
  walk(gameObject(), {0, 0, 0}, time().delta());
  cueFloat(gameObject(), speedParameter, 0);
}

}  // namespace platform
