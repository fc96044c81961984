#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"

// A button that offers a rewarded video: its scene events grant the reward (`OnWatchVideoSuccess`)
// or report the failure (`OnWatchVideoFailed`). A watched primary video is followed by the failure
// message too, as the network reports every close.
class RewardVideoAdCaller : public platform::Component {
public:
  int RewardInteger = 0;
  platform::EventList OnWatchVideoSuccess;
  platform::EventList OnWatchVideoFailed;

  void CallRewardedVideo();
  void VideoWatches();
  void RewardedVideoFailed();

  static void describe(platform::TypeBuilder<RewardVideoAdCaller>& t);
};
