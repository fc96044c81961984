/*
 * Puts the three animation component types into a registry, each under a string that equals its
 * class name.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/animation/FigureLook.h"
#include "platform/animation/TravelSpin.h"

namespace platform {

void registerAnimationTypes(Registry& registry) {
  registry.add<Animator>("Animator");
  registry.add<FigureLook>("FigureLook");
  registry.add<TravelSpin>("TravelSpin");
}

}  // namespace platform
