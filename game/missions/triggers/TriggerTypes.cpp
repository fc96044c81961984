#include "game/missions/triggers/TriggerTypes.h"

#include "platform/core/Registry.h"

void registerTriggerTypes(platform::Registry&) {}
