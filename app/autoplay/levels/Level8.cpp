// Level 8, the championship final in the gym: fought with the stick and the fight buttons,
// blocking whenever the champion's fist goes up.
#include "app/autoplay/levels/FightPlayer.h"
#include "app/autoplay/levels/Levels.h"

namespace app::autoplayer {

namespace level8 {

constexpr FightView kGym{
    .player = "Levels/Level9/fightMainPlayer",
    .opponent = "Levels/Level9/fightAiPlayer",
    .opponentFist = "Levels/Level9/fightAiPlayer/Fist",
    .opponentPoints = "Levels/Level9/Canvas/FightHud/OpponentHealth/Points",
    .stick = "Levels/Level9/Canvas/FightHud/Joystick",
};

}  // namespace level8

std::unique_ptr<LevelStrategy> makeLevel8() { return std::make_unique<FightPlayer>(level8::kGym); }

}  // namespace app::autoplayer
