/*
 * Enters the race components in a registry, each under its class name.
 */
#include "game/races/RaceTypes.h"

#include "game/races/Race.h"
#include "game/races/SetPlayerFinalPosition.h"
#include "game/races/SetPlayerfinalPositionl7.h"
#include "game/races/opponentrace.h"
#include "game/races/opponents.h"
#include "platform/core/Registry.h"

// SetPlayerFinalPosition and SetPlayerfinalPositionl7 also differ in the case of one letter, so
// copy names exactly.
void registerRaceTypes(platform::Registry& r) {
  r.add<opponents>("opponents");
  r.add<opponentrace>("opponentrace");
  r.add<SetPlayerFinalPosition>("SetPlayerFinalPosition");
  r.add<SetPlayerfinalPositionl7>("SetPlayerfinalPositionl7");
  r.add<Race>("Race");
}
