#pragma once
#include <array>
#include <string>

#include "platform/core/Registry.h"

namespace platform {

// Where an ad network places a banner view on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// The sizes of banner view the networks offer; MediumRectangle is the large 300 x 250 view.
enum class BannerSize { Banner, SmartBanner, AdaptiveBanner, MediumRectangle };

// What a network is started with: its app id (or SDK key) and the units it loads by itself.
struct AdUnits {
  std::string app;  // secret for some networks: never logged or traced
  std::string rewarded;
  std::string rewardedInterstitial;
};

template <>
struct EnumNames<AdPosition> {
  static constexpr std::array names{"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
};

template <>
struct EnumNames<BannerSize> {
  static constexpr std::array names{"Banner", "SmartBanner", "AdaptiveBanner", "MediumRectangle"};
};

}  // namespace platform
