// Level 0, a foot race with hurdles.
#include "app/autoplay/Driver.h"
#include "app/autoplay/levels/Levels.h"

namespace app::autoplayer {

namespace {

class Level0 : public LevelStrategy {
public:
  void play(Driver& d, Goal) override { waitForOutcome(d, 300); }
};

}  // namespace

std::unique_ptr<LevelStrategy> makeLevel0() { return std::make_unique<Level0>(); }

}  // namespace app::autoplayer
