#pragma once
#include <string>

#include "game/shell/AdsCaller.h"
#include "game/shell/Adspref.h"
#include "game/shell/BannerType.h"
#include "game/shell/ShowBannerEnum.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/services/AdTypes.h"

// The long-lived ads manager: it holds the ad configuration, keeps the screen awake, answers the
// game's interstitial requests by handing them to its caller (which shows nothing), wraps the
// banner operations, runs the rate-us cycle and offers raw analytics events.
//
// The first manager of a run is the one in charge and survives scene loads; a manager that a later
// scene brings stays with its scene and passes its rate requests on, so one count runs a run.
class AdsManager_Pim : public platform::Component {
public:
  inline static platform::Ref<AdsManager_Pim> instance;

  bool IsForFamily = false;
  bool isTestOn = false;
  platform::Ref<AdsCaller> adCaller;
  // Ids left empty in the scene take the build's settings when the manager wakes.
  std::string primaryAppID;
  std::string primaryBanner, primaryBigBanner, primaryFailoverBanner;
  std::string primaryInterstial, primaryRewardedInterstial, primaryRewarded;
  platform::AdPosition adsPosition = platform::AdPosition::Bottom;
  BannerType bannerType = BannerType::Simple_Banner;
  ShowBannerEnum showBanner = ShowBannerEnum::showBanner;
  bool wantToSkipFirstAd = false;
  std::string secondarySdkKey;
  std::string BannerAdUnitId, InterstitialAdUnitId, RewardedAdUnitId, RewardedInterstitialAdUnitId, MRecAdUnitId;
  platform::AdPosition secondaryAdsPosition = platform::AdPosition::Bottom;
  bool isDebugMode = false;
  int rate_count = 0;

  void onAwake() override;
  void onStart() override;

  void CallInterstitialAd(Adspref adspref, bool oneToOne);
  // The game requests no banner: these three do nothing.
  void ShowBanner() {}
  void ShowMyBanner() {}
  void RequestBanner() {}
  void HideBanner();
  void DestoryBanner();
  void ShowRewardedInterstitial();
  void RateUs();
  void SendAnalytics(const std::string& eventName);
  void SendAnalytics(const std::string& eventName, const std::string& callingFrom, const std::string& anyValue);
  void LevelStart(const std::string& LevelName, const std::string& LevelNum);
  void LevelComplete(const std::string& LevelName, float timeInLevel, const std::string& LevelNum);
  void LevelFail(const std::string& LevelName, const std::string& FailReason, const std::string& LevelNum);
  // Every id becomes the networks' test id.
  void TestAds();

  // What each network is started with.
  platform::AdUnits primaryUnits() const { return {primaryAppID, primaryRewarded, primaryRewardedInterstial}; }
  platform::AdUnits secondaryUnits() const { return {secondarySdkKey, RewardedAdUnitId, RewardedInterstitialAdUnitId}; }

  static void describe(platform::TypeBuilder<AdsManager_Pim>& t);

private:
  bool inCharge() const { return instance.get() == this; }
  void keepScreenOnAcrossLoads();
  void takeIdSettings();
  // Sends `event` unchanged; a failing service is logged and the game goes on.
  void sendRaw(const std::string& event);
};
