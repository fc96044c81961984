/*
 * Joins the game to the platform layer at three points. One function hands the registry the
 * component classes under string names, partly itself and partly through seven helpers that each
 * take the same registry. Another returns the fixed list of setting keys, and the last puts the
 * game's own service into a world. The functions share no state, but the last one needs the
 * preferences store to be in the world already.
 */
#include "game/GameTypes.h"

#include "game/bicycle/BicycleButtonHandlings.h"
#include "game/bicycle/BicycleReverseHandlings.h"
#include "game/bicycle/BicycleReverseHandlingsl7.h"
#include "game/bicycle/Buttoncycle.h"
#include "game/bicycle/CrashShake.h"
#include "game/bicycle/TurnPLayercycleon.h"
#include "game/bicycle/TurnPLayercycleonL7.h"
#include "game/bicycle/bicycle_code.h"
#include "game/bicycle/bike_sound.h"
#include "game/bicycle/biker_logic_animator.h"
#include "game/bicycle/camSwitcher.h"
#include "game/bicycle/controlHub.h"
#include "game/bicycle/keyboardControls.h"
#include "game/bicycle/mobileControls.h"
#include "game/bicycle/pedalControls.h"
#include "game/bicycle/rear_suspensionAmmo.h"
#include "game/bicycle/skidMarks.h"
#include "game/bicycle/skidMarksDestroy.h"
#include "game/exam/Papers.h"
#include "game/exam/Papers1.h"
#include "game/gameplay/GameplayScript_Handler.h"
#include "game/missions/checkpoints/CheckpointTypes.h"
#include "game/missions/fights/FightTypes.h"
#include "game/missions/swimming/SwimmingTypes.h"
#include "game/missions/switches/SwitchTypes.h"
#include "game/missions/triggers/TriggerTypes.h"
#include "game/races/RaceTypes.h"
#include "game/gameplay/CrowdCheer.h"
#include "game/gameplay/LevelModel_Handler.h"
#include "game/gameplay/ShownFromQuality.h"
#include "game/gameplay/TimerScript.h"
#include "game/menu/MainMenu_Manager.h"
#include "game/menu/MouseHandling.h"
#include "game/menu/ProfileNotice.h"
#include "game/menu/RotateChar.h"
#include "game/menu/SelectionStoreHandler.h"
#include "game/menu/SettingsPanel.h"
#include "game/menu/BindingRow.h"
#include "game/shell/AdsCaller.h"
#include "game/shell/QualitySettingsAdjuster.h"
#include "game/shell/CheckInternetConnectivity.h"
#include "game/shell/InternetChecker.h"
#include "game/shell/GoAwayAtEscapeKey.h"
#include "game/shell/PolicyManager.h"
#include "game/shell/DisableLogs.h"
#include "game/shell/fpsDisplay.h"
#include "game/shell/rateushandling.h"
#include "game/shell/BundleIdList.h"
#include "game/shell/ToastExample.h"
#include "game/shell/RewardVideoAdCaller.h"
#include "game/shell/WatchRewardedVideoAd.h"
#include "game/shell/RewardedInterstitialAdCaller.h"
#include "game/shell/NativeBanner.h"
#include "game/shell/SendAnalyticsDetails.h"
#include "game/shell/AdsInitilizer.h"
#include "game/shell/AdsManager_Pim.h"
#include "game/shell/SavedProgress.h"
#include "game/shell/SceneLoad.h"
#include "game/shell/SoundManager.h"
#include "game/shell/StoreScriptHandler.h"
#include "game/shell/Splash.h"
#include "game/shell/analytics.h"
#include "game/shell/load.h"
#include "game/sounds/SoundTypes.h"
#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"

// Works by side effect on the registry passed in and keeps nothing of its own. The template
// argument selects the class at compile time, while the string is the name it is registered under,
// so a class left out here and in the helpers below is unknown to this registry even though it
// compiles and links.
void registerGameTypes(platform::Registry& r) {
  // The literal is separate from the class identifier. Renaming a class in C++ leaves its
  // registered name as it was, so keep the literal unless whatever refers to the type by that name
  // changes with it. The spelling and case count as written: load and fpsDisplay start with a
  // small letter, and AdsInitilizer keeps its odd spelling.
  r.add<Splash>("Splash");
  r.add<SceneLoad>("SceneLoad");
  r.add<load>("load");
  r.add<AdsInitilizer>("AdsInitilizer");
  r.add<AdsCaller>("AdsCaller");
  r.add<AdsManager_Pim>("AdsManager_Pim");
  r.add<QualitySettingsAdjuster>("QualitySettingsAdjuster");
  r.add<CheckInternetConnectivity>("CheckInternetConnectivity");
  r.add<InternetChecker>("InternetChecker");
  r.add<GoAwayAtEscapeKey>("GoAwayAtEscapeKey");
  r.add<PolicyManager>("PolicyManager");
  r.add<DisableLogs>("DisableLogs");
  r.add<fpsDisplay>("fpsDisplay");
  r.add<rateushandling>("rateushandling");
  r.add<BundleIdList>("BundleIdList");
  r.add<ToastExample>("ToastExample");
  r.add<RewardVideoAdCaller>("RewardVideoAdCaller");
  r.add<WatchRewardedVideoAd>("WatchRewardedVideoAd");
  r.add<RewardedInterstitialAdCaller>("RewardedInterstitialAdCaller");
  r.add<NativeBanner>("NativeBanner");
  r.add<SendAnalyticsDetails>("SendAnalyticsDetails");
  r.add<StoreScriptHandler>("StoreScriptHandler");
  r.add<analytics>("analytics");
  r.add<SoundManager>("SoundManager");
  r.add<MainMenu_Manager>("MainMenu_Manager");
  r.add<SelectionStoreHandler>("SelectionStoreHandler");
  r.add<MouseHandling>("MouseHandling");
  r.add<ProfileNotice>("ProfileNotice");
  r.add<SettingsPanel>("SettingsPanel");
  r.add<BindingRow>("BindingRow");
  r.add<GameplayScript_Handler>("GameplayScript_Handler");
  r.add<LevelModel_Handler>("LevelModel_Handler");
  r.add<TimerScript>("TimerScript");
  r.add<CrowdCheer>("CrowdCheer");
  r.add<ShownFromQuality>("ShownFromQuality");
  r.add<Papers>("Papers");
  r.add<Papers1>("Papers1");
  r.add<RotateChar>("RotateChar");
  // The bicycle rides on rigid bodies and wheel colliders.
  r.add<controlHub>("controlHub");
  // Several bicycle classes come in two forms, one with an L7 or l7 ending. They are unrelated
  // types to the registry, so each form needs a line of its own, and the case of the ending
  // differs between them.
  r.add<bicycle_code>("bicycle_code");
  r.add<keyboardControls>("keyboardControls");
  r.add<biker_logic_animator>("biker_logic_animator");
  r.add<pedalControls>("pedalControls");
  r.add<BicycleReverseHandlings>("BicycleReverseHandlings");
  r.add<BicycleReverseHandlingsl7>("BicycleReverseHandlingsl7");
  r.add<BicycleButtonHandlings>("BicycleButtonHandlings");
  r.add<Buttoncycle>("Buttoncycle");
  r.add<TurnPLayercycleon>("TurnPLayercycleon");
  r.add<TurnPLayercycleonL7>("TurnPLayercycleonL7");
  r.add<camSwitcher>("camSwitcher");
  r.add<bike_sound>("bike_sound");
  r.add<skidMarks>("skidMarks");
  r.add<skidMarksDestroy>("skidMarksDestroy");
  r.add<CrashShake>("CrashShake");
  r.add<rear_suspensionAmmo>("rear_suspensionAmmo");
  r.add<mobileControls>("mobileControls");
  // From here the types are added by feature. Each helper receives the same registry, so a new
  // race, trigger, fight, checkpoint, swimming, switch or sound type can go into its group's
  // function without a change here.
  registerRaceTypes(r);
  registerTriggerTypes(r);
  registerFightTypes(r);
  registerCheckpointTypes(r);
  registerSwimmingTypes(r);
  registerSwitchTypes(r);
  registerSoundTypes(r);
}

// Returns a view, not a copy: the caller gets a pointer and a length over an array that lives in
// this function, and can read the keys but not change them.
std::span<const std::string_view> gameSettingKeys() {
  // Has to be static: the returned span owns nothing, so an array on the stack would leave it
  // dangling as soon as the function returned. The string_views point at literals, which also last
  // for the whole program, so callers may keep the result.
  static constexpr std::string_view kKeys[] = {
    "storeLink",
    "developerPageLink",
    "privacyPolicyLink",
    "rateLink",
    "moreAppsLink",
    "pingTarget",
    "adPrimaryAppId",
    "adPrimaryBannerId",
    "adPrimaryBigBannerId",
    "adPrimaryFailoverBannerId",
    "adPrimaryInterstitialId",
    "adPrimaryRewardedInterstitialId",
    "adPrimaryRewardedId",
    "adPrimaryTestAppId",
    "adPrimaryTestBannerId",
    "adPrimaryTestInterstitialId",
    "adPrimaryTestRewardedId",
    "adSecondarySdkKey",
    "adSecondaryBannerId",
    "adSecondaryInterstitialId",
    "adSecondaryRewardedId",
    "adSecondaryRewardedInterstitialId",
    "adSecondaryMRecId",
    "adSecondaryTestSdkKey",
    "adSecondaryTestBannerId",
    "adSecondaryTestInterstitialId",
    "adSecondaryTestRewardedId",
    "adSecondaryTestRewardedInterstitialId",
    "adSecondaryTestMRecId",
  };
  // The span takes its length from the array type. With the 29 keys above its size is 29, and one
  // more line in the list makes it 30 with no count to update.
  return kKeys;
}

// The store is fetched while the argument is being built, so it has to be provided before this
// call. The new SavedProgress is handed over as a unique_ptr, which leaves the world as its owner.
void installGameServices(platform::World& world) {
  world.provide(std::make_unique<SavedProgress>(world.get<platform::PrefsStore>(), world.log()));
}
