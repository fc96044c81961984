#pragma once
#include "game/shell/AdsCaller.h"
#include "game/shell/Adspref.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// The long-lived ads manager. It answers the game's interstitial requests by handing them to its
// caller, which shows nothing.
class AdsManager_Pim : public platform::Component {
public:
  inline static platform::Ref<AdsManager_Pim> instance;

  platform::Ref<AdsCaller> adCaller;

  void onAwake() override;
  void CallInterstitialAd(Adspref adspref, bool oneToOne);

  static void describe(platform::TypeBuilder<AdsManager_Pim>& t) { t.field("adCaller", &AdsManager_Pim::adCaller); }
};
