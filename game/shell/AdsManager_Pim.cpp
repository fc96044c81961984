#include "game/shell/AdsManager_Pim.h"

#include <fmt/format.h>

#include "platform/core/World.h"

void AdsManager_Pim::onAwake() {
  instance = this;
  world().keepAcrossLoads(gameObject());
}

void AdsManager_Pim::CallInterstitialAd(Adspref adspref, bool oneToOne) {
  world().trace().emit("ad", fmt::format("interstitial {} {}", platform::EnumNames<Adspref>::names[static_cast<int>(adspref)], oneToOne));
  adCaller->CallingAdsThroughAssignIds(adspref, false);
}
