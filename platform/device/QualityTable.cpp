/*
 * Checks a quality level's range before indexing the table, so a caller can also use the lookup
 * purely as a test.
 */
#include "platform/device/QualityTable.h"

#include <fmt/format.h>

#include <stdexcept>

namespace platform {

const QualityLevel& qualityLevelOf(int level) {
  if (level < 0 || level >= static_cast<int>(kQualityTable.size()))
    throw std::out_of_range(fmt::format("quality level {} is outside 0..{}", level, kQualityTable.size() - 1));
  return kQualityTable[static_cast<std::size_t>(level)];
}

}  // namespace platform
