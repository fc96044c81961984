#include "game/missions/swimming/SwimmingTypes.h"

#include "platform/core/Registry.h"

void registerSwimmingTypes(platform::Registry&) {}
