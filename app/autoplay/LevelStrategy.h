#pragma once
#include <functional>
#include <memory>

namespace app::autoplayer {

class Driver;

enum class Goal { Win, Lose };

// How the built-in player plays one level. A strategy reads the scene as a person would and plays
// only through the driver's input; it returns once the complete or the failed screen is shown, or
// when its own time limit has passed.
class LevelStrategy {
public:
  virtual ~LevelStrategy() = default;
  // One attempt at the level, toward `goal`. Only the level lost on purpose is asked to lose.
  virtual void play(Driver& driver, Goal goal) = 0;
};

// Whether the complete or the failed screen shows.
bool outcomeShown(const Driver& driver);
// Waits up to `limit` seconds for the complete or the failed screen; whether one showed.
bool waitForOutcome(Driver& driver, double limit);
// The same, playing `eachFrame` after every frame until then.
bool playUntilOutcome(Driver& driver, double limit, const std::function<void()>& eachFrame);

}  // namespace app::autoplayer
