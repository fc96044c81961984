#pragma once
#include "platform/services/AdNetwork.h"

namespace platform {

// The two ad networks the game reaches: the primary one, which also carries rewarded
// interstitials and banners, and the secondary one, a second source of rewarded videos.
class AdNetworks {
public:
  virtual ~AdNetworks() = default;
  virtual AdNetwork& primary() = 0;
  virtual AdNetwork& secondary() = 0;
};

}  // namespace platform
