/*
 * Turns a level index into a newly made strategy through a table of factories in index order.
 */
#include "app/autoplay/levels/Levels.h"

#include <array>
#include <stdexcept>
#include <string>

namespace app::autoplayer {

std::unique_ptr<LevelStrategy> strategyFor(int level) {
  using Make = std::unique_ptr<LevelStrategy> (*)();
  static constexpr std::array<Make, SavedProgress::kLevelCount> kStrategies{
      &makeLevel0, &makeLevel1, &makeLevel2, &makeLevel3, &makeLevel4,
      &makeLevel5, &makeLevel6, &makeLevel7, &makeLevel8, &makeLevel9};
  // Checked before the cast below, which would turn -1 into a huge index far past the ten entries.
  if (level < 0 || level >= SavedProgress::kLevelCount) throw std::out_of_range("level " + std::to_string(level) + " is not 0..9");
  return kStrategies[static_cast<std::size_t>(level)]();
}

}  // namespace app::autoplayer
