/*
 * Turns a fighter's fall into the end of the level. The tag tells player from opponent, and for an
 * opponent the stored level number picks the AllFunctions closing to run. A fall with the cause
 * DeathAsked takes a separate path.
 */
#include "game/missions/fights/FighterHealth.h"

#include "game/gameplay/GameplayScript_Handler.h"
#include "game/missions/fights/AllFunctions.h"
#include "game/shell/SavedProgress.h"
#include "platform/core/Fault.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
AllFunctions& fightScript() {
  // The instance is empty until an AllFunctions has awoken, so this names the problem instead of
  // dereferencing null.
  if (AllFunctions* script = AllFunctions::instance.get()) return *script;
  throw platform::Fault("AllFunctions.instance", "a fighter fell, but the active level holds no AllFunctions");
}
}  // namespace

bool FighterHealth::isPlayer() const { return gameObject().tag() == "Player"; }

void FighterHealth::fall(FallCause cause) {
  if (cause == FallCause::DeathAsked) return fallFoundOnAsking();
  if (isPlayer())
    GameplayScript_Handler::gsh->levelFail_CompleteStatusEvent(false);
  else
    endFightOfLevel();
  // The base class handles the fall last here, after the level's end has been set going.
  Health::fall(cause);
}

void FighterHealth::endFightOfLevel() {
  switch (SavedProgress::of(*this).selectedLevel()) {
    case 1: fightScript().EndFight(); break;
    case 8: fightScript().EndFight2(); break;
    case 5: fightScript().EndFight3(); break;
    // Leaves out the log line too, but fall() still goes on to Health::fall().
    default: return;
  }
  log().info("endfight");
}

void FighterHealth::fallFoundOnAsking() {
  Health::fall(FallCause::DeathAsked);
  log().info("deadenemy2");
  if (isPlayer()) return;
  fightScript().EndFight();
  log().info("endfight");
}
