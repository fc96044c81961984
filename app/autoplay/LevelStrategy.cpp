/*
 * Lets strategies run frames until an outcome screen shows or a time limit passes.
 */
#include "app/autoplay/LevelStrategy.h"

#include "app/autoplay/Driver.h"
#include "app/autoplay/ScenePaths.h"

namespace app::autoplayer {

bool outcomeShown(const Driver& d) { return d.shown(paths::kCompleteScreen) || d.shown(paths::kFailedScreen); }

bool waitForOutcome(Driver& d, double limit) {
  return d.runUntil([&d] { return outcomeShown(d); }, limit);
}

bool playUntilOutcome(Driver& d, double limit, const std::function<void()>& eachFrame) {
  return d.runUntil(
      [&] {
        // Tested before `eachFrame`, so no more input is played once an outcome screen is up.
        if (outcomeShown(d)) return true;
        eachFrame();
        return false;
      },
      limit);
}

}  // namespace app::autoplayer
