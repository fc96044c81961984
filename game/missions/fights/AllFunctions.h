#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// The fight levels' script: starts the fight of level 1 after its opening cutscene and closes each
// fight (levels 1, 8 and 5) with its closing shot and the level-complete report.
class AllFunctions : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;
  // The AllFunctions of the active level.
  inline static platform::Ref<AllFunctions> instance;

  Object mainController;
  Object joyControl;
  Object playerCamera;
  Object fightControl;
  Object lastdummyPlayer;
  Object mainFightPlayer1;
  Object mainFightPlayer2;
  Object cutSceneLevel2;
  Object nextCutSceneLevel2;
  Object fadeScreen;
  Object cameraScreen;
  Object cutsceneCam;
  Object cameraScreen6;
  Object player6;
  Object pasueButton;

  void onAwake() override { instance = this; }
  void onStart() override;

  // The opponent is down: level 1, level 8 and level 5 respectively.
  void EndFight();
  void EndFight2();
  void EndFight3();

  platform::Sequence level2Start();
  platform::Sequence nextcutStart();
  platform::Sequence nextcutStart1();
  platform::Sequence nextcutStart2();

  static void describe(platform::TypeBuilder<AllFunctions>& t);
};
