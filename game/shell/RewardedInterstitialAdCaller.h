#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"

// A button that offers the primary network's rewarded interstitial: its scene events grant the
// reward (`OnWatchInterSuccess`) or report the failure (`OnWatchInterFailed`).
class RewardedInterstitialAdCaller : public platform::Component {
public:
  int RewardInterstitialInteger = 0;
  platform::EventList OnWatchInterSuccess;
  platform::EventList OnWatchInterFailed;

  void CallRewardedInterstitial();
  void InterstitialWatches();
  void RewardedVideoFailed();

  static void describe(platform::TypeBuilder<RewardedInterstitialAdCaller>& t);
};
