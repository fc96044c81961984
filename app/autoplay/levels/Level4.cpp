// Level 4, a swimming race.
#include "app/autoplay/Driver.h"
#include "app/autoplay/levels/Levels.h"

namespace app::autoplayer {

namespace {

class Level4 : public LevelStrategy {
public:
  void play(Driver& d, Goal) override { waitForOutcome(d, 300); }
};

}  // namespace

std::unique_ptr<LevelStrategy> makeLevel4() { return std::make_unique<Level4>(); }

}  // namespace app::autoplayer
