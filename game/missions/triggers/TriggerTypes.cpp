/*
 * Enters the mission trigger components in a registry, each under a string name.
 */
#include "game/missions/triggers/TriggerTypes.h"

#include "game/missions/triggers/Level1.h"
#include "game/missions/triggers/Level10.h"
#include "game/missions/triggers/Level10next.h"
#include "game/missions/triggers/Level2.h"
#include "game/missions/triggers/Level3.h"
#include "game/missions/triggers/Level7.h"
#include "game/missions/triggers/LevelsFunctions.h"
#include "game/missions/triggers/TrigerEvent.h"
#include "game/missions/triggers/TriggerEvents.h"
#include "game/missions/triggers/nextCS.h"
#include "platform/core/Registry.h"

// Each name repeats its class name letter for letter, as with nextCS. TrigerEvent and
// TriggerEvents are two separate types, so neither line replaces the other. A new trigger needs
// its include above and a line here.
void registerTriggerTypes(platform::Registry& r) {
  r.add<Level1>("Level1");
  r.add<Level3>("Level3");
  r.add<Level10>("Level10");
  r.add<Level2>("Level2");
  r.add<Level10next>("Level10next");
  r.add<nextCS>("nextCS");
  r.add<Level7>("Level7");
  r.add<LevelsFunctions>("LevelsFunctions");
  r.add<TrigerEvent>("TrigerEvent");
  r.add<TriggerEvents>("TriggerEvents");
}
