#include "game/missions/swimming/swiming.h"

#include "game/bicycle/SceneLookup.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/kit/PathFollower.h"

void swiming::Onswim() {
  bicycle_lookup::component<platform::PathFollower>(gameObject(), "PathFollower").setEnabled(true);
  bicycle_lookup::component<platform::Animator>(gameObject(), "Animator").play("swim");
  swimpanal->setActive(false);
  time().setTimeScale(1);
}

void swiming::Ofswim() { bicycle_lookup::component<platform::Animator>(gameObject(), "Animator").play("swimidel"); }
