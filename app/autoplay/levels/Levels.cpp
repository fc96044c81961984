#include "app/autoplay/levels/Levels.h"

#include <array>
#include <stdexcept>
#include <string>

namespace app::autoplayer {

std::unique_ptr<LevelStrategy> strategyFor(int level) {
  using Make = std::unique_ptr<LevelStrategy> (*)();
  static constexpr std::array<Make, SavedProgress::kLevelCount> kStrategies{nullptr, nullptr, &makeLevel2, nullptr, nullptr,
                                                            nullptr, nullptr, nullptr,     nullptr, nullptr};
  if (level < 0 || level >= SavedProgress::kLevelCount) throw std::out_of_range("level " + std::to_string(level) + " is not 0..9");
  Make make = kStrategies[static_cast<std::size_t>(level)];
  return make ? make() : nullptr;
}

}  // namespace app::autoplayer
