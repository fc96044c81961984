// Level 5, the fight with the bully behind the gym: fought with the stick and the fight buttons,
// blocking whenever the bully's fist goes up.
#include "app/autoplay/levels/FightPlayer.h"
#include "app/autoplay/levels/Levels.h"

namespace app::autoplayer {

namespace level5 {

constexpr FightView kYard{
    .player = "Levels/Level6/fight6MainPlayer",
    .opponent = "Levels/Level6/fight6AiPlayer",
    .opponentFist = "Levels/Level6/fight6AiPlayer/Fist",
    .opponentPoints = "Levels/Level6/Canvas/FightHud/OpponentHealth/Points",
    .stick = "Levels/Level6/Canvas/FightHud/Joystick",
};

}  // namespace level5

std::unique_ptr<LevelStrategy> makeLevel5() { return std::make_unique<FightPlayer>(level5::kYard); }

}  // namespace app::autoplayer
