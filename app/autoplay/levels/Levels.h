#pragma once
#include <memory>
#include <string>

#include "app/autoplay/LevelStrategy.h"
#include "game/shell/SavedProgress.h"

// One strategy a level index, in levels/LevelN.cpp for level index N; its helpers are in namespace
// levelN, apart from the other levels' when the files are compiled together.
namespace app::autoplayer {

// The strategy for `level` (0..9); std::out_of_range for any other index.
std::unique_ptr<LevelStrategy> strategyFor(int level);

// The two foot races and the two swimming races share a strategy: the level object and the
// player's runner or swimmer in it.
std::unique_ptr<LevelStrategy> makeFootRace(const std::string& levelObject, const std::string& runner);
std::unique_ptr<LevelStrategy> makeSwimRace(const std::string& levelObject, const std::string& swimmer);

std::unique_ptr<LevelStrategy> makeLevel0();
std::unique_ptr<LevelStrategy> makeLevel1();
std::unique_ptr<LevelStrategy> makeLevel2();
std::unique_ptr<LevelStrategy> makeLevel3();
std::unique_ptr<LevelStrategy> makeLevel4();
std::unique_ptr<LevelStrategy> makeLevel5();
std::unique_ptr<LevelStrategy> makeLevel6();
std::unique_ptr<LevelStrategy> makeLevel7();
std::unique_ptr<LevelStrategy> makeLevel8();
std::unique_ptr<LevelStrategy> makeLevel9();

}  // namespace app::autoplayer
