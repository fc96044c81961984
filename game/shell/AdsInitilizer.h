#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// Starts the ad networks once the device has a network: it looks one second of real time after
// the call, and while there is none it looks again every 31 seconds.
class AdsInitilizer : public platform::Component {
public:
  inline static platform::Ref<AdsInitilizer> instance;

  void onStart() override { instance = this; }
  void CallAdsNow();

  static void describe(platform::TypeBuilder<AdsInitilizer>& t) { t.method("CallAdsNow", &AdsInitilizer::CallAdsNow); }

private:
  platform::Sequence startNetworks();
};
