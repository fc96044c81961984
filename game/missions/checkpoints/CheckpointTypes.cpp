#include "game/missions/checkpoints/CheckpointTypes.h"

#include "platform/core/Registry.h"

void registerCheckpointTypes(platform::Registry&) {}
