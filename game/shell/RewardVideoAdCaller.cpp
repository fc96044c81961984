/*
 * Checks the network, registers this button's object as the receiver, and hands the request to the
 * shared WatchRewardedVideoAd. The outcome comes back later as a message sent by name to
 * VideoWatches or RewardedVideoFailed, which fire the scene events.
 */
#include "game/shell/RewardVideoAdCaller.h"

#include <exception>

#include "game/shell/WatchRewardedVideoAd.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"

void RewardVideoAdCaller::CallRewardedVideo() {
  try {
    if (!world().get<platform::Device>().networkReachable()) {
      world().log().info("No, Network Available");
      OnWatchVideoFailed.invoke();
      return;
    }
    // Registered before the call, because CallRewardedAd can fail at once and sends its failure to
    // whatever object is held here.
    WatchRewardedVideoAd::callBackObject = &gameObject();
    WatchRewardedVideoAd::instance->CallRewardedAd();
  } catch (const std::exception& e) {
    world().log().info(e.what());
  }
}

void RewardVideoAdCaller::VideoWatches() {
  OnWatchVideoSuccess.invoke();
  if (RewardInteger == 0) world().log().info("Set rewarded here for index 0");
}

void RewardVideoAdCaller::RewardedVideoFailed() { OnWatchVideoFailed.invoke(); }

void RewardVideoAdCaller::describe(platform::TypeBuilder<RewardVideoAdCaller>& t) {
  using R = RewardVideoAdCaller;
  t.field("RewardInteger", &R::RewardInteger)
      .field("OnWatchVideoSuccess", &R::OnWatchVideoSuccess)
      .field("OnWatchVideoFailed", &R::OnWatchVideoFailed);
  t.method("CallRewardedVideo", &R::CallRewardedVideo)
      .method("VideoWatches", &R::VideoWatches)
      .method("RewardedVideoFailed", &R::RewardedVideoFailed);
}
