/*
 * Hands the registry the emitter and two watcher component types, each under a string equal to its
 * class name.
 */
#include "platform/effects/EffectsTypes.h"

#include "platform/core/Registry.h"
#include "platform/effects/ParticleEmitter.h"
#include "platform/effects/ShakeOnHealthLoss.h"
#include "platform/effects/StateEmitter.h"

namespace platform {

void registerEffectsTypes(Registry& registry) {
  registry.add<ParticleEmitter>("ParticleEmitter");
  registry.add<StateEmitter>("StateEmitter");
  registry.add<ShakeOnHealthLoss>("ShakeOnHealthLoss");
}

}  // namespace platform
