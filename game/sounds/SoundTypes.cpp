/*
 * Adds the sound component types to the given registry, each under a string equal to its class
 * name. EffectVoice is absent because it is a plain helper held by several of them, not a
 * component.
 */
#include "game/sounds/SoundTypes.h"

#include "game/sounds/CounterTickSound.h"
#include "game/sounds/CrowdGroan.h"
#include "game/sounds/FightSounds.h"
#include "game/sounds/FootstepSounds.h"
#include "game/sounds/JingleOnShow.h"
#include "game/sounds/LevelMusic.h"
#include "game/sounds/SoundOnShow.h"
#include "game/sounds/SwimSounds.h"
#include "platform/core/Registry.h"

void registerSoundTypes(platform::Registry& r) {
  r.add<SoundOnShow>("SoundOnShow");
  r.add<JingleOnShow>("JingleOnShow");
  r.add<CrowdGroan>("CrowdGroan");
  r.add<LevelMusic>("LevelMusic");
  r.add<FootstepSounds>("FootstepSounds");
  r.add<SwimSounds>("SwimSounds");
  r.add<FightSounds>("FightSounds");
  r.add<CounterTickSound>("CounterTickSound");
}
