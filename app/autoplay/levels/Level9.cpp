// Level 9, a foot race after the changing rooms.
#include "app/autoplay/Driver.h"
#include "app/autoplay/levels/Levels.h"

namespace app::autoplayer {

namespace {

class Level9 : public LevelStrategy {
public:
  void play(Driver& d, Goal) override { waitForOutcome(d, 300); }
};

}  // namespace

std::unique_ptr<LevelStrategy> makeLevel9() { return std::make_unique<Level9>(); }

}  // namespace app::autoplayer
