// Level 9, the final race after the changing rooms: the intro figure walks through the changing
// rooms by itself; the race is played as level 0's (see Level0.cpp), on the Level10 track.
#include <string>

#include "app/autoplay/levels/Levels.h"

namespace app::autoplayer {

namespace level9 {

constexpr const char* kLevel10 = "Levels/Level10";
constexpr const char* kLevel10Runner = "race2MainPlayer";

}  // namespace level9

std::unique_ptr<LevelStrategy> makeLevel9() { return makeFootRace(level9::kLevel10, level9::kLevel10Runner); }

}  // namespace app::autoplayer
