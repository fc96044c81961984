/*
 * Adds the fight script and the fighter's health to the registry under their class names.
 */
#include "game/missions/fights/FightTypes.h"

#include "game/missions/fights/AllFunctions.h"
#include "game/missions/fights/FighterHealth.h"
#include "platform/core/Registry.h"

void registerFightTypes(platform::Registry& r) {
  r.add<AllFunctions>("AllFunctions");
  r.add<FighterHealth>("FighterHealth");
}
