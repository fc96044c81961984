/*
 * Adds the scene switch components to the registry passed in, each under a string spelled like its
 * class. Most of them react to their own object being activated or deactivated and pass the change
 * on through object_switch, while the two cube types work per frame instead.
 */
#include "game/missions/switches/SwitchTypes.h"

#include "game/missions/switches/Activatecutsce.h"
#include "game/missions/switches/CameraHandlerForwinCutscenes.h"
#include "game/missions/switches/CubeRotation.h"
#include "game/missions/switches/CubeRotation1.h"
#include "game/missions/switches/LEVEL2HANDLER.h"
#include "game/missions/switches/Level1Startcutscene.h"
#include "game/missions/switches/Level5wincutscene.h"
#include "game/missions/switches/OffUIL3.h"
#include "game/missions/switches/OnEnableDisable.h"
#include "game/missions/switches/OnEnableoffOthercameras.h"
#include "game/missions/switches/OnOffOnEnableDisable.h"
#include "game/missions/switches/Onl3uibtn.h"
#include "game/missions/switches/TurnoffPauseBtn.h"
#include "game/missions/switches/completehandlingcolors.h"
#include "game/missions/switches/l66lastviewhandling.h"
#include "game/missions/switches/level22ndcameraTPH.h"
#include "game/missions/switches/level6afterstart.h"
#include "game/missions/switches/level7End.h"
#include "game/missions/switches/level7afterstart.h"
#include "game/missions/switches/maincaml7turnoff.h"
#include "game/missions/switches/testtimescale.h"
#include "game/missions/switches/turncutscenecamoff.h"
#include "game/missions/switches/turncutsceneoff.h"
#include "game/missions/switches/turnonnewcam.h"
#include "game/missions/switches/turnonothercam.h"
#include "platform/core/Registry.h"

void registerSwitchTypes(platform::Registry& registry) {
  registry.add<Activatecutsce>("Activatecutsce");
  registry.add<CameraHandlerForwinCutscenes>("CameraHandlerForwinCutscenes");
  registry.add<Level5wincutscene>("Level5wincutscene");
  registry.add<LEVEL2HANDLER>("LEVEL2HANDLER");
  registry.add<l66lastviewhandling>("l66lastviewhandling");
  // This type, the two afterstart types and maincaml7turnoff also override onDisabled, so they
  // undo their change when their object goes off.
  registry.add<Level1Startcutscene>("Level1Startcutscene");
  registry.add<level6afterstart>("level6afterstart");
  registry.add<level7afterstart>("level7afterstart");
  registry.add<maincaml7turnoff>("maincaml7turnoff");
  registry.add<level22ndcameraTPH>("level22ndcameraTPH");
  registry.add<level7End>("level7End");
  // This type and completehandlingcolors hold a list of objects, switched off in list order.
  registry.add<OnEnableoffOthercameras>("OnEnableoffOthercameras");
  registry.add<completehandlingcolors>("completehandlingcolors");
  registry.add<TurnoffPauseBtn>("TurnoffPauseBtn");
  registry.add<OnOffOnEnableDisable>("OnOffOnEnableDisable");
  // A failure in this switch, turncutscenecamoff or turnonothercam is swallowed, so a missing
  // target shows no message.
  registry.add<turncutsceneoff>("turncutsceneoff");
  registry.add<turncutscenecamoff>("turncutscenecamoff");
  registry.add<turnonothercam>("turnonothercam");
  registry.add<turnonnewcam>("turnonnewcam");
  // Refers to no other object and has no fields to describe: it only sets the time scale.
  registry.add<testtimescale>("testtimescale");
  registry.add<OffUIL3>("OffUIL3");
  registry.add<Onl3uibtn>("Onl3uibtn");
  registry.add<OnEnableDisable>("OnEnableDisable");
  // CubeRotation reaches this type through its static instance, which is set in onStart, not
  // through the registry.
  registry.add<CubeRotation1>("CubeRotation1");
  registry.add<CubeRotation>("CubeRotation");
}
