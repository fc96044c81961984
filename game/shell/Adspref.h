#pragma once
#include <array>

#include "platform/core/Registry.h"

// The moments at which the game asks for an interstitial ad.
enum class Adspref { Menu = 0, Selection = 1, GameEnd = 2, GamePause = 3, JustStatic = 4 };

template <>
struct platform::EnumNames<Adspref> {
  static constexpr std::array names{"Menu", "Selection", "GameEnd", "GamePause", "JustStatic"};
};
