#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/device/Device.h"

// Shows a rewarded video for the button registered in `callBackObject`, after a ping check: the
// primary network's video first, else the secondary's. The networks answer the button with
// "VideoWatches" or "RewardedVideoFailed". There is one a run: the first one registered stays
// while it lives, so one that a later scene brings does not take over and die with its scene.
class WatchRewardedVideoAd : public platform::Component {
public:
  inline static platform::Ref<WatchRewardedVideoAd> instance;
  inline static platform::Ref<platform::GameObject> callBackObject;

  int rewardedAdsSequence = 0;

  void onStart() override {
    if (!instance) instance = this;
  }

  void CallRewardedAd();
  void InternetResponce(bool resp, const platform::Ping& p);

  static void describe(platform::TypeBuilder<WatchRewardedVideoAd>& t) {
    t.field("rewardedAdsSequence", &WatchRewardedVideoAd::rewardedAdsSequence);
    t.method("CallRewardedAd", &WatchRewardedVideoAd::CallRewardedAd);
  }

private:
  bool network() const;
  void fail() const;
};
