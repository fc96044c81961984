#pragma once
#include <string>

#include "platform/services/AdTypes.h"

namespace platform {

class GameObject;

// What the game asks of one ad network. Results come back as messages to a receiver object:
// "VideoWatches" when a rewarded video earned its reward, "InterstitialWatches" when a rewarded
// interstitial did, "RewardedVideoFailed" when either failed (and, for networks that report it so,
// when a rewarded video was closed).
class AdNetwork {
public:
  virtual ~AdNetwork() = default;

  // Starts the network; once it is up it loads a rewarded video and a rewarded interstitial.
  virtual void initialise(const AdUnits& units) = 0;
  virtual bool initialised() const = 0;

  virtual bool rewardedVideoLoaded() const = 0;
  // Shows the loaded rewarded video; its results go to `receiver` (none: they are dropped).
  virtual void showRewardedVideo(GameObject* receiver) = 0;

  // The object that receives the rewarded interstitial's results from now on.
  virtual void setRewardedInterstitialReceiver(GameObject* receiver) = 0;
  virtual void showRewardedInterstitial() = 0;

  // Banner views, one a unit id: creating one replaces that unit's view.
  virtual void createBanner(const std::string& unitId, BannerSize size, AdPosition position) = 0;
  virtual bool hasBanner(const std::string& unitId) const = 0;
  virtual void loadBanner(const std::string& unitId) = 0;
  virtual void showBanner(const std::string& unitId) = 0;
  virtual void hideBanner(const std::string& unitId) = 0;
  virtual void destroyBanner(const std::string& unitId) = 0;
};

}  // namespace platform
