/*
 * Writes numbers with fmt's default format; the float overload avoids widening, which would print
 * 0.1f as 0.10000000149011612.
 */
#include "platform/core/Format.h"

#include <fmt/format.h>

namespace platform {

std::string formatNumber(double value) { return fmt::format("{}", value); }
std::string formatNumber(float value) { return fmt::format("{}", value); }
std::string formatNumber(int value) { return fmt::format("{}", value); }

}  // namespace platform
