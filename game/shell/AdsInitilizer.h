#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// Starts the ad networks once the device has a network. The network start-up itself comes with
// the ad services; until then the call is accepted and does nothing.
class AdsInitilizer : public platform::Component {
public:
  inline static platform::Ref<AdsInitilizer> instance;

  void onStart() override { instance = this; }
  void CallAdsNow() {}

  static void describe(platform::TypeBuilder<AdsInitilizer>& t) { t.method("CallAdsNow", &AdsInitilizer::CallAdsNow); }
};
