#include "game/GameTypes.h"

#include "game/gameplay/GameplayScript_Handler.h"
#include "game/gameplay/LevelModel_Handler.h"
#include "game/gameplay/TimerScript.h"
#include "game/menu/MainMenu_Manager.h"
#include "game/menu/MouseHandling.h"
#include "game/menu/SelectionStoreHandler.h"
#include "game/shell/AdsCaller.h"
#include "game/shell/AdsInitilizer.h"
#include "game/shell/AdsManager_Pim.h"
#include "game/shell/SavedProgress.h"
#include "game/shell/SceneLoad.h"
#include "game/shell/SoundManager.h"
#include "game/shell/StoreScriptHandler.h"
#include "game/shell/Splash.h"
#include "game/shell/analytics.h"
#include "game/shell/load.h"
#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"

void registerGameTypes(platform::Registry& r) {
  r.add<Splash>("Splash");
  r.add<SceneLoad>("SceneLoad");
  r.add<load>("load");
  r.add<AdsInitilizer>("AdsInitilizer");
  r.add<AdsCaller>("AdsCaller");
  r.add<AdsManager_Pim>("AdsManager_Pim");
  r.add<StoreScriptHandler>("StoreScriptHandler");
  r.add<analytics>("analytics");
  r.add<SoundManager>("SoundManager");
  r.add<MainMenu_Manager>("MainMenu_Manager");
  r.add<SelectionStoreHandler>("SelectionStoreHandler");
  r.add<MouseHandling>("MouseHandling");
  r.add<GameplayScript_Handler>("GameplayScript_Handler");
  r.add<LevelModel_Handler>("LevelModel_Handler");
  r.add<TimerScript>("TimerScript");
}

void installGameServices(platform::World& world) {
  world.provide(std::make_unique<SavedProgress>(world.get<platform::PrefsStore>(), world.log()));
}
