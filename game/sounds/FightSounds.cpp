/*
 * Compares the fighter's strike count and health with the values kept from the frame before, and
 * plays a voice on a difference.
 */
#include "game/sounds/FightSounds.h"

#include "platform/core/FindOrFault.h"
#include "platform/kit/Health.h"
#include "platform/kit/MeleeFighter.h"

void FightSounds::onAwake() {
  swingVoice_.attach(*this, swing, volume * 0.6f);
  impactVoice_.attach(*this, hit, volume);
  blockVoice_.attach(*this, block, volume);
}

void FightSounds::onFrame() {
  const auto& fighter = platform::findOrFault::component<platform::MeleeFighter>(gameObject(), "MeleeFighter");
  const auto& health = platform::findOrFault::component<platform::Health>(gameObject(), "Health");
  if (tracking_ && fighter.strikes() > strikes_) swingVoice_.play();
  // Several hits within one frame give one sound, and a rise in health gives none.
  if (tracking_ && health.current() < health_) (fighter.blocking() ? blockVoice_ : impactVoice_).play();
  // The first frame after enabling only records values, so changes made while disabled stay
  // silent.
  tracking_ = true;
  strikes_ = fighter.strikes();
  health_ = health.current();
}
