/*
 * Runs the game's ad, rating and analytics calls against the platform services. On waking, the
 * first manager registers itself as the shared instance; every manager then completes its ids from
 * the build's settings and, in test mode, replaces them. AdsInitilizer and NativeBanner later read
 * the ids from that shared instance, so it has to wake before they need them. The rate-us cycle
 * joins a count in memory to a flag in the saved progress, while the level events are put together
 * as text and leave through one guarded send.
 */
#include "game/shell/AdsManager_Pim.h"

#include <fmt/format.h>

#include <exception>

#include "game/shell/SavedProgress.h"
#include "game/shell/SettingDefault.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Settings.h"
#include "platform/services/AdNetworks.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/RatePopup.h"

// A second manager leaves the registered instance alone but still completes its own ids. Settings
// come before test ids: in the reverse order an empty test id would be filled with the build's
// regular one.
void AdsManager_Pim::onAwake() {
  if (!instance) {
    instance = this;
    keepScreenOnAcrossLoads();
  }
  takeIdSettings();
  if (isTestOn) TestAds();
}

// Both steps share one try, so an exception from the first skips the second; it is logged and
// waking goes on to the ids.
void AdsManager_Pim::keepScreenOnAcrossLoads() {
  try {
    world().get<platform::Device>().setSleepTimeout(platform::Device::kNeverSleep);
    world().keepAcrossLoads(gameObject());
  } catch (const std::exception& e) {
    world().log().info(e.what());
  }
}

// Ids set in the scene win, because a setting is taken just for a field that is still empty. The
// field names and setting keys differ, so each pair has to be kept matched by hand.
void AdsManager_Pim::takeIdSettings() {
  const platform::World& w = world();
  takeSettingIfEmpty(w, primaryAppID, "adPrimaryAppId");
  takeSettingIfEmpty(w, primaryBanner, "adPrimaryBannerId");
  takeSettingIfEmpty(w, primaryBigBanner, "adPrimaryBigBannerId");
  takeSettingIfEmpty(w, primaryFailoverBanner, "adPrimaryFailoverBannerId");
  takeSettingIfEmpty(w, primaryInterstial, "adPrimaryInterstitialId");
  takeSettingIfEmpty(w, primaryRewardedInterstial, "adPrimaryRewardedInterstitialId");
  takeSettingIfEmpty(w, primaryRewarded, "adPrimaryRewardedId");
  takeSettingIfEmpty(w, secondarySdkKey, "adSecondarySdkKey");
  takeSettingIfEmpty(w, BannerAdUnitId, "adSecondaryBannerId");
  takeSettingIfEmpty(w, InterstitialAdUnitId, "adSecondaryInterstitialId");
  takeSettingIfEmpty(w, RewardedAdUnitId, "adSecondaryRewardedId");
  takeSettingIfEmpty(w, RewardedInterstitialAdUnitId, "adSecondaryRewardedInterstitialId");
  takeSettingIfEmpty(w, MRecAdUnitId, "adSecondaryMRecId");
}

// Overwrites ids that are already filled, unlike takeIdSettings. AdsInitilizer reads the ids when
// it initialises the networks, so a call after that point does not change what they were started
// with.
void AdsManager_Pim::TestAds() {
  const platform::Settings& s = world().get<platform::Settings>();
  primaryAppID = s.get("adPrimaryTestAppId");
  // One test id serves all three banner fields, so in test mode HideBanner and NativeBanner
  // address the primary network with the same id.
  primaryBanner = primaryBigBanner = primaryFailoverBanner = s.get("adPrimaryTestBannerId");
  primaryInterstial = primaryRewardedInterstial = s.get("adPrimaryTestInterstitialId");
  primaryRewarded = s.get("adPrimaryTestRewardedId");
  secondarySdkKey = s.get("adSecondaryTestSdkKey");
  BannerAdUnitId = s.get("adSecondaryTestBannerId");
  InterstitialAdUnitId = s.get("adSecondaryTestInterstitialId");
  RewardedAdUnitId = s.get("adSecondaryTestRewardedId");
  RewardedInterstitialAdUnitId = s.get("adSecondaryTestRewardedInterstitialId");
  MRecAdUnitId = s.get("adSecondaryTestMRecId");
}

// A ready service is no error: only a service that cannot be used goes to the error log.
void AdsManager_Pim::onStart() {
  // Managers brought by later scenes stop here, so they do not repeat the dependency check.
  if (!inCharge()) return;
  const platform::Log& log = world().log();
  // The callback keeps a reference to the world's log, not a copy, so that log has to outlive the
  // check.
  world().get<platform::AnalyticsService>().checkDependencies([&log](platform::AnalyticsStatus status) {
    if (status == platform::AnalyticsStatus::Available)
      log.info("Analytics: the service is ready (status: Available)");
    else
      log.error("Analytics: the service cannot be used (status: Unavailable)");
  });
}

void AdsManager_Pim::CallInterstitialAd(Adspref adspref, bool oneToOne) {
  // The enum value is the index into the names array, so the Adspref values must stay contiguous
  // from 0 and in the order of the names. The trace is written before the hand-over, which leaves
  // a record of each request even though AdsCaller does nothing with it.
  world().trace().emit("ad", fmt::format("interstitial {} {}", platform::EnumNames<Adspref>::names[static_cast<int>(adspref)], oneToOne));
  adCaller->CallingAdsThroughAssignIds(adspref, false);
}

// Does nothing when the network has no banner for the id. Otherwise the showBanner setting picks
// between hiding the banner and destroying it.
void AdsManager_Pim::HideBanner() {
  platform::AdNetwork& primary = world().get<platform::AdNetworks>().primary();
  if (!primary.hasBanner(primaryBanner)) return;
  if (showBanner == ShowBannerEnum::showBanner)
    primary.hideBanner(primaryBanner);
  else
    primary.destroyBanner(primaryBanner);
}

// Destroys the banner whatever showBanner says; the check makes a call without a banner do
// nothing.
void AdsManager_Pim::DestoryBanner() {
  platform::AdNetwork& primary = world().get<platform::AdNetworks>().primary();
  if (primary.hasBanner(primaryBanner)) primary.destroyBanner(primaryBanner);
}

void AdsManager_Pim::ShowRewardedInterstitial() { world().get<platform::AdNetworks>().primary().showRewardedInterstitial(); }

// The popup shows on the first request of a run and then on every third one; a run that starts
// after the popup was shown waits for the third request to clear "RateUs".
void AdsManager_Pim::RateUs() {
  // A manager that is not in charge hands the request over, so rate_count advances in one place.
  // With no registered manager it runs the cycle itself.
  if (!inCharge() && instance) return instance->RateUs();
  SavedProgress& progress = SavedProgress::of(*this);
  // From a cleared flag and a count of 0, request 1 shows the popup and stores 1, requests 2 and 3
  // show nothing, and request 3 clears the flag, so request 4 shows it again.
  if (progress.rateUs() == 0) {
    world().get<platform::RatePopup>().show();
    progress.setRateUs(1);
  }
  // The count lives in memory and the flag in the saved progress. A run that starts with the flag
  // at 1 therefore stays quiet for three requests and shows the popup on the fourth.
  if (++rate_count >= 3) {
    progress.setRateUs(0);
    rate_count = 0;
  }
}

// The level events and the one-argument SendAnalytics all pass through here, so a throwing
// analytics service cannot interrupt their callers.
void AdsManager_Pim::sendRaw(const std::string& event) {
  try {
    world().get<platform::AnalyticsService>().logEvent(event);
  } catch (const std::exception& e) {
    world().log().info(std::string("Analytics: Error in Analytics: ") + e.what());
  }
}

void AdsManager_Pim::SendAnalytics(const std::string& eventName) { sendRaw(eventName); }

// Button clicks are reported here and go no further.
void AdsManager_Pim::SendAnalytics(const std::string& /*eventName*/, const std::string& /*callingFrom*/,
                                   const std::string& /*anyValue*/) {}

// Level "Desert" with number "3" is sent as "Desert:3:Started". The parts are joined as they come,
// so a colon inside a name is not told apart from a separator.
void AdsManager_Pim::LevelStart(const std::string& LevelName, const std::string& LevelNum) {
  sendRaw(LevelName + ":" + LevelNum + ":Started");
}

// The time spent in the level is accepted but is not part of the event.
void AdsManager_Pim::LevelComplete(const std::string& LevelName, float /*timeInLevel*/, const std::string& LevelNum) {
  sendRaw(LevelName + ":" + LevelNum + ":Completed");
}

// The reason comes last, after the fixed word: "Desert:3:Failed:Fuel".
void AdsManager_Pim::LevelFail(const std::string& LevelName, const std::string& FailReason, const std::string& LevelNum) {
  sendRaw(LevelName + ":" + LevelNum + ":Failed:" + FailReason);
}

void AdsManager_Pim::describe(platform::TypeBuilder<AdsManager_Pim>& t) {
  using A = AdsManager_Pim;
  // Fields are registered under these strings, so renaming a member leaves its registered name
  // unchanged until the string is edited too.
  t.field("IsForFamily", &A::IsForFamily)
      .field("isTestOn", &A::isTestOn)
      .field("adCaller", &A::adCaller)
      .field("primaryAppID", &A::primaryAppID)
      .field("primaryBanner", &A::primaryBanner)
      .field("primaryBigBanner", &A::primaryBigBanner)
      .field("primaryFailoverBanner", &A::primaryFailoverBanner)
      .field("primaryInterstial", &A::primaryInterstial)
      .field("primaryRewardedInterstial", &A::primaryRewardedInterstial)
      .field("primaryRewarded", &A::primaryRewarded)
      .field("adsPosition", &A::adsPosition)
      .field("bannerType", &A::bannerType)
      .field("showBanner", &A::showBanner)
      .field("wantToSkipFirstAd", &A::wantToSkipFirstAd)
      .field("secondarySdkKey", &A::secondarySdkKey)
      .field("BannerAdUnitId", &A::BannerAdUnitId)
      .field("InterstitialAdUnitId", &A::InterstitialAdUnitId)
      .field("RewardedAdUnitId", &A::RewardedAdUnitId)
      .field("RewardedInterstitialAdUnitId", &A::RewardedInterstitialAdUnitId)
      .field("MRecAdUnitId", &A::MRecAdUnitId)
      .field("secondaryAdsPosition", &A::secondaryAdsPosition)
      .field("isDebugMode", &A::isDebugMode)
      .field("rate_count", &A::rate_count);
  // SendAnalytics is overloaded, so the cast is needed to pick the one-argument version; without
  // it the member pointer is ambiguous.
  t.method("ShowBanner", &A::ShowBanner)
      .method("ShowMyBanner", &A::ShowMyBanner)
      .method("RequestBanner", &A::RequestBanner)
      .method("HideBanner", &A::HideBanner)
      .method("DestoryBanner", &A::DestoryBanner)
      .method("ShowRewardedInterstitial", &A::ShowRewardedInterstitial)
      .method("RateUs", &A::RateUs)
      .method("SendAnalytics", static_cast<void (A::*)(const std::string&)>(&A::SendAnalytics))
      .method("TestAds", &A::TestAds);
}
