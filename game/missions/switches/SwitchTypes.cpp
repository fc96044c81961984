#include "game/missions/switches/SwitchTypes.h"

#include "platform/core/Registry.h"

void registerSwitchTypes(platform::Registry&) {}
