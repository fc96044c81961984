#include "game/races/RaceTypes.h"

#include "platform/core/Registry.h"

void registerRaceTypes(platform::Registry&) {}
