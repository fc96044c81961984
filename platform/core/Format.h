#pragma once
#include <string>

namespace platform {

// Numbers as the trace and the game's texts write them: the shortest form that reads back exactly
// ("0.01", "1", "0.8").
std::string formatNumber(double value);
std::string formatNumber(float value);
std::string formatNumber(int value);

}  // namespace platform
