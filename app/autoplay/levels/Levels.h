#pragma once
#include <memory>

#include "app/autoplay/LevelStrategy.h"
#include "game/shell/SavedProgress.h"

// One strategy a level index. To add one: write levels/LevelN.cpp with its make function, declare
// it here, list it in strategyFor (Levels.cpp) and in the folder's CMakeLists.txt.
namespace app::autoplayer {

// The strategy for `level` (0..9), or null while that level has none. std::out_of_range for any
// other index.
std::unique_ptr<LevelStrategy> strategyFor(int level);

std::unique_ptr<LevelStrategy> makeLevel2();

}  // namespace app::autoplayer
