// Level 7, the swimming final: played as level 4's race (see Level4.cpp), in the Level8 pool.
#include <string>

#include "app/autoplay/levels/Levels.h"

namespace app::autoplayer {

namespace level7 {

constexpr const char* kLevel8 = "Levels/Level8";
constexpr const char* kLevel8Swimmer = "swim2MainPlayer";

}  // namespace level7

std::unique_ptr<LevelStrategy> makeLevel7() { return makeSwimRace(level7::kLevel8, level7::kLevel8Swimmer); }

}  // namespace app::autoplayer
