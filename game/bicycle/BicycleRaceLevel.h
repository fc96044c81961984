#pragma once

// The play-order index of the bicycle race level.
inline constexpr int kBicycleRaceLevel = 6;
