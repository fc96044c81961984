/*
 * Starts a swimmer along its path or returns it to the idle animation.
 */
#include "game/missions/swimming/swiming.h"

#include "platform/animation/Animator.h"
#include "platform/core/FindOrFault.h"
#include "platform/core/Time.h"
#include "platform/kit/PathFollower.h"

void swiming::Onswim() {
  platform::findOrFault::component<platform::PathFollower>(gameObject(), "PathFollower").setEnabled(true);
  platform::findOrFault::component<platform::Animator>(gameObject(), "Animator").play("swim");
  swimpanal->setActive(false);
  time().setTimeScale(1);
}

// Changes the animation only: a PathFollower that Onswim enabled stays enabled.
void swiming::Ofswim() { platform::findOrFault::component<platform::Animator>(gameObject(), "Animator").play("swimidel"); }
