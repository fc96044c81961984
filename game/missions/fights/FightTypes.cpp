#include "game/missions/fights/FightTypes.h"

#include "platform/core/Registry.h"

void registerFightTypes(platform::Registry&) {}
