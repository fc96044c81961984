/*
 * Fills a registry with the kit's component classes, one add call for each class and its text
 * name. A component added to the kit needs its header included here and a line of its own in the
 * function.
 */
#include "platform/kit/KitTypes.h"

#include "platform/kit/BoundControl.h"
#include "platform/kit/Cutscene.h"
#include "platform/kit/FightInput.h"
#include "platform/kit/FighterAi.h"
#include "platform/kit/Health.h"
#include "platform/kit/HealthBar.h"
#include "platform/kit/MeleeFighter.h"
#include "platform/kit/OnFootController.h"
#include "platform/kit/PathFollower.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/kit/TouchButton.h"
#include "platform/kit/TouchStick.h"

namespace platform {

// The names are plain strings, so renaming a class in C++ leaves its registered name as it was
// until the string is edited too.
void registerKitTypes(Registry& registry) {
  registry.add<PathFollower>("PathFollower");
  registry.add<OnFootController>("OnFootController");
  registry.add<ThirdPersonCamera>("ThirdPersonCamera");
  registry.add<Health>("Health");
  registry.add<HealthBar>("HealthBar");
  registry.add<MeleeFighter>("MeleeFighter");
  registry.add<FightInput>("FightInput");
  registry.add<FighterAi>("FighterAi");
  registry.add<Cutscene>("Cutscene");
  registry.add<TouchButton>("TouchButton");
  registry.add<TouchStick>("TouchStick");
  registry.add<BoundControl>("BoundControl");
}

}  // namespace platform
