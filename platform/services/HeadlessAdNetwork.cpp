/*
 * Simulates an ad network by tracing its effects and sending the result messages, with no real ad
 * behind them. Starting and showing only queue a step in `due_`; deliver runs the steps, and these
 * read the outcome and the loaded state at that moment, not when the ad was shown. With waiting
 * switched on, an end step queues itself again through keepWaiting until setOutcome decides it.
 * Banner calls take effect at once.
 */
#include "platform/services/HeadlessAdNetwork.h"

#include <fmt/format.h>

#include "platform/core/World.h"
#include "platform/services/SendMessage.h"

namespace platform {

HeadlessAdNetwork::HeadlessAdNetwork(World& world, Role role)
    : world_(world), role_(role), name_(role == Role::Primary ? "primary" : "secondary") {}

// The outcome also stays in force for later ads, but it counts as a decision only if an ad is
// already waiting; one set earlier does not release an ad that starts waiting afterwards.
void HeadlessAdNetwork::setOutcome(AdOutcome outcome) {
  outcome_ = outcome;
  decided_ = waiting_.has_value();
}

std::optional<RewardedAd> HeadlessAdNetwork::awaitingOutcome() const {
  return decided_ ? std::nullopt : waiting_;
}

// The first call records the ad and queues `end` again, as does each later one until an outcome is
// set. The next call then clears both marks and returns false, so the caller carries on to the
// ending. One outcome thus releases one ad: a second one in the queue starts its own wait.
bool HeadlessAdNetwork::keepWaiting(RewardedAd kind, bool fills, std::function<void()> end) {
  if (!waitForOutcome_ || !fills) return false;
  if (!waiting_) waiting_ = kind;
  if (!decided_) {
    due_.push_back(std::move(end));
    return true;
  }
  waiting_.reset();
  decided_ = false;
  return false;
}

void HeadlessAdNetwork::deliver() {
  std::vector<std::function<void()>> now;
  // Without the swap, a waiting step that queues itself again would grow the list during the loop
  // and never let it end.
  now.swap(due_);  // what these steps start falls due in a later frame
  for (auto& step : now) step();
}

// The app id or SDK key stays with the network: it is neither kept nor traced here.
void HeadlessAdNetwork::initialise(const AdUnits& units) {
  rewardedUnit_ = units.rewarded;
  interstitialUnit_ = units.rewardedInterstitial;
  trace("init");
  // initialised() stays false until the next deliver runs this step.
  due_.push_back([this] { becomeInitialised(); });
}

void HeadlessAdNetwork::becomeInitialised() {
  trace("initialised");
  loadRewardedVideo();
  trace("rewarded interstitial load", interstitialUnit_);
  initialised_ = true;
}

void HeadlessAdNetwork::loadRewardedVideo() { trace("rewarded load", rewardedUnit_); }

void HeadlessAdNetwork::showRewardedVideo(GameObject* receiver) {
  trace("rewarded show");
  due_.push_back([this, target = Ref<GameObject>(receiver)] { endRewardedVideo(target); });
}

// A watched video sends "VideoWatches" and, on the primary network, "RewardedVideoFailed" right
// after it, so a receiver there must expect both. A closed video on the secondary network sends
// nothing.
void HeadlessAdNetwork::endRewardedVideo(const Ref<GameObject>& receiver) {
  if (keepWaiting(RewardedAd::Video, videoLoaded_, [this, receiver] { endRewardedVideo(receiver); })) return;
  const bool primary = role_ == Role::Primary;
  // Without a loaded video the ad fails whatever the outcome says, and keepWaiting has not held it
  // back.
  if (!videoLoaded_ || outcome_ == AdOutcome::Failed) {
    world_.trace().emit("ad", "rewarded failed");
    send(receiver, "RewardedVideoFailed");
    return;
  }
  if (outcome_ == AdOutcome::Watched) {
    world_.trace().emit("ad", "rewarded watched");
    send(receiver, "VideoWatches");
    if (primary) loadRewardedVideo();
  }
  world_.trace().emit("ad", "rewarded closed");
  if (primary) send(receiver, "RewardedVideoFailed");
}

void HeadlessAdNetwork::showRewardedInterstitial() {
  trace("rewarded interstitial show");
  due_.push_back([this] { endRewardedInterstitial(); });
}

// The rewarded interstitial is the one requested when the network came up.
void HeadlessAdNetwork::endRewardedInterstitial() {
  // Being initialised stands for a loaded ad here; setVideoLoaded has no say. The receiver is read
  // when the ad ends, so one set after the show still gets the message.
  if (keepWaiting(RewardedAd::Interstitial, initialised_, [this] { endRewardedInterstitial(); })) return;
  if (!initialised_ || outcome_ == AdOutcome::Failed) {
    world_.trace().emit("ad", "rewarded interstitial failed");
    send(interstitialReceiver_, "RewardedVideoFailed");
  } else if (outcome_ == AdOutcome::Watched) {
    world_.trace().emit("ad", "rewarded interstitial watched");
    send(interstitialReceiver_, "InterstitialWatches");
  } else {
    world_.trace().emit("ad", "rewarded interstitial closed");
  }
}

void HeadlessAdNetwork::createBanner(const std::string& unitId, BannerSize size, AdPosition position) {
  // Creating a unit's banner again also hides it until the next showBanner.
  banners_[unitId] = {size, position, false};
  // The names are indexed by enum value, so both name tables must keep their enum's order.
  world_.trace().emit("ad", fmt::format("banner create {} {} {}", unitId, EnumNames<BannerSize>::names[static_cast<int>(size)],
                                        EnumNames<AdPosition>::names[static_cast<int>(position)]));
}

void HeadlessAdNetwork::loadBanner(const std::string& unitId) { bannerEffect("load", unitId); }

void HeadlessAdNetwork::showBanner(const std::string& unitId) {
  bannerEffect("show", unitId);
  if (auto it = banners_.find(unitId); it != banners_.end()) it->second.shown = true;
}

void HeadlessAdNetwork::hideBanner(const std::string& unitId) {
  bannerEffect("hide", unitId);
  if (auto it = banners_.find(unitId); it != banners_.end()) it->second.shown = false;
}

void HeadlessAdNetwork::destroyBanner(const std::string& unitId) {
  // Traced before the erase, since bannerEffect stays silent once the view is gone.
  bannerEffect("destroy", unitId);
  banners_.erase(unitId);
}

// A banner operation on a unit without a view does nothing.
void HeadlessAdNetwork::bannerEffect(const char* what, const std::string& unitId) {
  if (hasBanner(unitId)) world_.trace().emit("ad", fmt::format("banner {} {}", what, unitId));
}

void HeadlessAdNetwork::trace(const char* what, const std::string& unit) const {
  world_.trace().emit("ad", unit.empty() ? fmt::format("{} {}", what, name_) : fmt::format("{} {} {}", what, name_, unit));
}

void HeadlessAdNetwork::send(const Ref<GameObject>& receiver, const char* message) {
  // A null receiver drops the message; the trace has been written by then.
  if (GameObject* target = receiver.get()) sendMessage(*target, message);
}

}  // namespace platform
