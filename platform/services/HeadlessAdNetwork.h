#pragma once
#include <array>
#include <functional>
#include <map>
#include <optional>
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

// The rewarded ads a network can show.
enum class RewardedAd { Video, Interstitial };

// A banner view and whether it is shown.
struct BannerView {
  BannerSize size = BannerSize::Banner;
  AdPosition position = AdPosition::Bottom;
  bool shown = false;
};

// One ad network of a headless run, simulated: whether it has a rewarded video and how a shown ad
// ends are facts set by the run. Starting up and every shown ad finish in the next frame
// (`deliver`); every effect is traced as "ad ...". The primary network reports a closed rewarded
// video as failed, also after its reward, and loads the next video after a reward.
// When the run lets a player decide (`setWaitForOutcome`), a shown ad that fills waits instead
// until the next outcome the run sets, and ends in the frame after it.
class HeadlessAdNetwork : public AdNetwork {
public:
  enum class Role { Primary, Secondary };

  HeadlessAdNetwork(World& world, Role role);

  void setVideoLoaded(bool loaded) { videoLoaded_ = loaded; }
  // Also decides the ad that waits for its outcome, if one does.
  void setOutcome(AdOutcome outcome);
  void setWaitForOutcome(bool wait) { waitForOutcome_ = wait; }
  // The shown ad that waits for a player's outcome, if one does and none was set yet.
  std::optional<RewardedAd> awaitingOutcome() const;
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
  // Every view by unit id.
  const std::map<std::string, BannerView>& banners() const { return banners_; }

private:
  void becomeInitialised();
  void endRewardedVideo(const Ref<GameObject>& receiver);
  void endRewardedInterstitial();
  // Whether the shown ad of `kind` that would fill keeps waiting for its outcome; queues `end` again if so.
  bool keepWaiting(RewardedAd kind, bool fills, std::function<void()> end);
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
  bool waitForOutcome_ = false;
  std::optional<RewardedAd> waiting_;  // the shown ad waiting for its outcome
  bool decided_ = false;               // an outcome was set while it waited
  std::string rewardedUnit_, interstitialUnit_;
  Ref<GameObject> interstitialReceiver_;
  std::map<std::string, BannerView> banners_;  // by unit id
  std::vector<std::function<void()>> due_;
};

}  // namespace platform
