/*
 * Ties the primary network's large banner to the enabled state of an object. Enabling starts a
 * sequence that waits for the network and then shows or destroys the banner; disabling stops the
 * sequence and may destroy it. The id of the shown view is static, so all components of this type
 * work on the same banner.
 */
#include "game/shell/NativeBanner.h"

#include "game/shell/AdsManager_Pim.h"
#include "platform/core/World.h"
#include "platform/services/AdNetworks.h"

void NativeBanner::onEnabled() { startSequence(whenNetworkIsUp(), "whenNetworkIsUp"); }

// A wait still under way when the object is hidden ends with it, so a hidden object shows no banner.
void NativeBanner::onDisabled() {
  stopAllSequences();
  if (OnDeactive == BigBanner::Hide) destroyBigBanner();
}

platform::Sequence NativeBanner::whenNetworkIsUp() {
  platform::AdNetwork& primary = world().get<platform::AdNetworks>().primary();
  // The wait is skipped when the network is already up. OnActive is read after it, so a change
  // made meanwhile counts.
  if (!primary.initialised()) co_await platform::waitUntil([&primary] { return primary.initialised(); });
  if (OnActive == BigBanner::Show)
    showBigBanner();
  else
    destroyBigBanner();
}

void NativeBanner::showBigBanner() {
  platform::AdNetwork& primary = world().get<platform::AdNetworks>().primary();
  // The id is copied, so destroyBigBanner still addresses this view if the manager's id changes
  // later.
  BigBannerView = AdsManager_Pim::instance->primaryBigBanner;
  primary.createBanner(BigBannerView, platform::BannerSize::MediumRectangle, adPosition);
  primary.loadBanner(BigBannerView);
  primary.showBanner(BigBannerView);
}

void NativeBanner::destroyBigBanner() {
  // An empty id means there is no view, which makes repeated calls harmless.
  if (BigBannerView.empty()) return;
  world().get<platform::AdNetworks>().primary().destroyBanner(BigBannerView);
  BigBannerView.clear();
}

void NativeBanner::describe(platform::TypeBuilder<NativeBanner>& t) {
  t.field("adPosition", &NativeBanner::adPosition)
      .field("width", &NativeBanner::width)
      .field("height", &NativeBanner::height)
      .field("OnActive", &NativeBanner::OnActive)
      .field("OnDeactive", &NativeBanner::OnDeactive);
}
