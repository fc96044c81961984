/*
 * Adds the swimming mission's eight component types to the registry passed in, each under a string
 * spelled exactly like its class. The function keeps no state of its own.
 */
#include "game/missions/swimming/SwimmingTypes.h"

#include "game/missions/swimming/AnimatePlayer.h"
#include "game/missions/swimming/AnimatePlayerSwimLevel.h"
#include "game/missions/swimming/Followplayercamera.h"
#include "game/missions/swimming/ForJumpbtn.h"
#include "game/missions/swimming/JumpHandler.h"
#include "game/missions/swimming/MoveToTarget.h"
#include "game/missions/swimming/TakeInput.h"
#include "game/missions/swimming/swiming.h"
#include "platform/core/Registry.h"

void registerSwimmingTypes(platform::Registry& registry) {
  registry.add<swiming>("swiming");
  registry.add<JumpHandler>("JumpHandler");
  registry.add<ForJumpbtn>("ForJumpbtn");
  registry.add<AnimatePlayer>("AnimatePlayer");
  registry.add<AnimatePlayerSwimLevel>("AnimatePlayerSwimLevel");
  registry.add<MoveToTarget>("MoveToTarget");
  registry.add<Followplayercamera>("Followplayercamera");
  // TakeInput contributes only its field description and overrides no callback, yet stays listed
  // for scenes that carry it.
  registry.add<TakeInput>("TakeInput");
}
