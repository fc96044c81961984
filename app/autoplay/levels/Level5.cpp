// Level 5, a fight.
#include "app/autoplay/Driver.h"
#include "app/autoplay/levels/Levels.h"

namespace app::autoplayer {

namespace {

class Level5 : public LevelStrategy {
public:
  void play(Driver& d, Goal) override { waitForOutcome(d, 300); }
};

}  // namespace

std::unique_ptr<LevelStrategy> makeLevel5() { return std::make_unique<Level5>(); }

}  // namespace app::autoplayer
