/*
 * Adds the two checkpoint components to the registry, each under its class name as text.
 */
#include "game/missions/checkpoints/CheckpointTypes.h"

#include "game/missions/checkpoints/CHECKPOINT.h"
#include "game/missions/checkpoints/GetChecksPoints.h"
#include "platform/core/Registry.h"

void registerCheckpointTypes(platform::Registry& r) {
  r.add<GetChecksPoints>("GetChecksPoints");
  r.add<CHECKPOINT>("CHECKPOINT");
}
