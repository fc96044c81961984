#pragma once
#include "game/shell/Adspref.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// The ads facade the game asks for interstitials. The request path to the ad networks comes with
// the ad services; until then a request is accepted and shows nothing.
class AdsManager_Pim : public platform::Component {
public:
  inline static platform::Ref<AdsManager_Pim> instance;

  void onAwake() override {
    if (!instance) instance = this;
  }
  void CallInterstitialAd(Adspref /*placement*/, bool /*oneToOne*/) {}
};
