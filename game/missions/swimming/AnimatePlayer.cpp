/*
 * Looks up the character's Animator and gives it this component's controller each time the
 * component is enabled.
 */
#include "game/missions/swimming/AnimatePlayer.h"

#include "platform/animation/Animator.h"
#include "platform/core/FindOrFault.h"
#include "platform/core/Log.h"

void AnimatePlayer::onEnabled() {
  platform::findOrFault::component<platform::Animator>(*character, "Animator").setController(controller);
  log().info("animator Working");
}
