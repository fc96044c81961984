#pragma once
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/services/AdNetwork.h"

namespace platform {

class World;

// How a shown headless ad ends.
enum class AdOutcome { Watched, Failed, Closed };

template <>
struct EnumNames<AdOutcome> {
  static constexpr std::array names{"watched", "failed", "closed"};
};

// One ad network of a headless run, simulated: whether it has a rewarded video and how a shown ad
// ends are facts set by the run. Starting up and every shown ad finish in the next frame
// (`deliver`); every effect is traced as "ad ...". The primary network reports a closed rewarded
// video as failed, also after its reward, and loads the next video after a reward.
class HeadlessAdNetwork : public AdNetwork {
public:
  enum class Role { Primary, Secondary };

  HeadlessAdNetwork(World& world, Role role);

  void setVideoLoaded(bool loaded) { videoLoaded_ = loaded; }
  void setOutcome(AdOutcome outcome) { outcome_ = outcome; }
  // Runs what fell due since the last frame.
  void deliver();

  void initialise(const AdUnits& units) override;
  bool initialised() const override { return initialised_; }
  bool rewardedVideoLoaded() const override { return videoLoaded_; }
  void showRewardedVideo(GameObject* receiver) override;
  void setRewardedInterstitialReceiver(GameObject* receiver) override { interstitialReceiver_ = receiver; }
  void showRewardedInterstitial() override;

  void createBanner(const std::string& unitId, BannerSize size, AdPosition position) override;
  bool hasBanner(const std::string& unitId) const override { return banners_.count(unitId) != 0; }
  void loadBanner(const std::string& unitId) override;
  void showBanner(const std::string& unitId) override;
  void hideBanner(const std::string& unitId) override;
  void destroyBanner(const std::string& unitId) override;

private:
  void becomeInitialised();
  void endRewardedVideo(const Ref<GameObject>& receiver);
  void endRewardedInterstitial();
  void loadRewardedVideo();
  void bannerEffect(const char* what, const std::string& unitId);
  // "ad <what> <network>", then `unit` when given.
  void trace(const char* what, const std::string& unit = "") const;
  static void send(const Ref<GameObject>& receiver, const char* message);

  World& world_;
  Role role_;
  const char* name_;
  bool initialised_ = false;
  bool videoLoaded_ = true;
  AdOutcome outcome_ = AdOutcome::Watched;
  std::string rewardedUnit_, interstitialUnit_;
  Ref<GameObject> interstitialReceiver_;
  std::set<std::string> banners_;  // unit ids with a view
  std::vector<std::function<void()>> due_;
};

}  // namespace platform
