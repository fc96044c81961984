#include "game/missions/swimming/AnimatePlayer.h"

#include "game/bicycle/SceneLookup.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"

void AnimatePlayer::onEnabled() {
  bicycle_lookup::component<platform::Animator>(*character, "Animator").setController(controller);
  log().info("animator Working");
}
