#include "app/autoplay/LevelStrategy.h"

#include "app/autoplay/Driver.h"
#include "app/autoplay/ScenePaths.h"

namespace app::autoplayer {

bool waitForOutcome(Driver& d, double limit) {
  return d.runUntil([&d] { return d.shown(paths::kCompleteScreen) || d.shown(paths::kFailedScreen); }, limit);
}

}  // namespace app::autoplayer
