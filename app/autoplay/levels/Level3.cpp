// Level 3, the bicycle checkpoint ride.
#include "app/autoplay/Driver.h"
#include "app/autoplay/levels/Levels.h"

namespace app::autoplayer {

namespace {

class Level3 : public LevelStrategy {
public:
  void play(Driver& d, Goal) override { waitForOutcome(d, 300); }
};

}  // namespace

std::unique_ptr<LevelStrategy> makeLevel3() { return std::make_unique<Level3>(); }

}  // namespace app::autoplayer
