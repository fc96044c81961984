/*
 * Checks the network, then has the primary ad network show its rewarded interstitial with this
 * button's object as receiver. InterstitialWatches and RewardedVideoFailed, registered by name in
 * describe, turn the outcome into the scene events.
 */
#include "game/shell/RewardedInterstitialAdCaller.h"

#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/services/AdNetworks.h"

void RewardedInterstitialAdCaller::CallRewardedInterstitial() {
  if (!world().get<platform::Device>().networkReachable()) {
    world().log().info("No, Network Available");
    // Without a network the failure event fires directly, and the ad network is neither given a
    // receiver nor asked to show anything.
    OnWatchInterFailed.invoke();
    return;
  }
  platform::AdNetwork& primary = world().get<platform::AdNetworks>().primary();
  // The receiver goes in before the show request, so the outcome has an object to go to.
  primary.setRewardedInterstitialReceiver(&gameObject());
  primary.showRewardedInterstitial();
}

void RewardedInterstitialAdCaller::InterstitialWatches() {
  OnWatchInterSuccess.invoke();
  if (RewardInterstitialInteger == 0) world().log().info("Set rewarded here for index 0");
}

void RewardedInterstitialAdCaller::RewardedVideoFailed() { OnWatchInterFailed.invoke(); }

void RewardedInterstitialAdCaller::describe(platform::TypeBuilder<RewardedInterstitialAdCaller>& t) {
  using R = RewardedInterstitialAdCaller;
  t.field("RewardInterstitialInteger", &R::RewardInterstitialInteger)
      .field("OnWatchInterSuccess", &R::OnWatchInterSuccess)
      .field("OnWatchInterFailed", &R::OnWatchInterFailed);
  t.method("CallRewardedInterstitial", &R::CallRewardedInterstitial)
      .method("InterstitialWatches", &R::InterstitialWatches)
      .method("RewardedVideoFailed", &R::RewardedVideoFailed);
}
