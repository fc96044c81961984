#include "game/shell/WatchRewardedVideoAd.h"

#include "game/shell/CheckInternetConnectivity.h"
#include "platform/core/World.h"
#include "platform/services/AdNetworks.h"
#include "platform/services/SendMessage.h"

bool WatchRewardedVideoAd::network() const { return world().get<platform::Device>().networkReachable(); }

void WatchRewardedVideoAd::fail() const {
  if (platform::GameObject* receiver = callBackObject.get()) platform::sendMessage(*receiver, "RewardedVideoFailed");
}

void WatchRewardedVideoAd::CallRewardedAd() {
  if (!network()) return fail();
  platform::Ref<WatchRewardedVideoAd> self(this);
  CheckInternetConnectivity::_instance->CheckInternetConnection([self](bool resp, const platform::Ping& p) {
    if (self) self->InternetResponce(resp, p);
  });
}

// A good ping may show either network's video; a poor one only the primary's. With a good ping
// and no video loaded anywhere the button hears nothing.
void WatchRewardedVideoAd::InternetResponce(bool resp, const platform::Ping& /*p*/) {
  auto& networks = world().get<platform::AdNetworks>();
  platform::AdNetwork& primary = networks.primary();
  platform::AdNetwork& secondary = networks.secondary();
  if (resp && !network()) return fail();
  if (primary.rewardedVideoLoaded())
    primary.showRewardedVideo(callBackObject.get());
  else if (resp && secondary.rewardedVideoLoaded())
    secondary.showRewardedVideo(callBackObject.get());
  else if (!resp)
    fail();
}
