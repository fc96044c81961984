#include "game/shell/AdsInitilizer.h"

#include "game/shell/AdsManager_Pim.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/services/AdNetworks.h"

namespace {
constexpr double kFirstLook = 1;   // real seconds before the first look at the network
constexpr double kLookAgain = 30;  // real seconds more before each further look
}  // namespace

void AdsInitilizer::CallAdsNow() { startSequence(startNetworks(), "startNetworks"); }

// The networks are started with the ids of the run's ads manager.
platform::Sequence AdsInitilizer::startNetworks() {
  for (;;) {
    co_await platform::waitRealtime(kFirstLook);
    if (world().get<platform::Device>().networkReachable()) break;
    co_await platform::waitRealtime(kLookAgain);
  }
  auto& networks = world().get<platform::AdNetworks>();
  networks.primary().initialise(AdsManager_Pim::instance->primaryUnits());
  networks.secondary().initialise(AdsManager_Pim::instance->secondaryUnits());
}
