#pragma once
#include "game/shell/Adspref.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

// Receives the game's interstitial requests. The game shows no interstitials, so a request ends here.
class AdsCaller : public platform::Component {
public:
  void CallingAdsThroughAssignIds(Adspref /*placement*/, bool /*oneToOne*/) {}
};
