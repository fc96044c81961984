#pragma once
#include <array>

#include "platform/core/Registry.h"

// What hiding the banner does: hide it (showBanner) or destroy it (hideBanner).
enum class ShowBannerEnum { hideBanner = 0, showBanner = 1 };

template <>
struct platform::EnumNames<ShowBannerEnum> {
  static constexpr std::array names{"hideBanner", "showBanner"};
};
