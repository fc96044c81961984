#pragma once
#include <ostream>
#include <string>

#include "app/autoplay/LevelStrategy.h"

namespace app::autoplayer {

class Driver;

// What the levels played came to.
struct RunResult {
  int won = 0;
  bool complete = false;  // every level asked for was won
  double seconds = 0;     // game time from the first level's start to the last outcome
};

// Plays levels one after another in the gameplay scene: each through its strategy, its outcome
// read from the complete or the failed screen, then "next" on to the following one. The level lost
// on purpose is lost first, restarted from the failed screen and then won. Writes one line a level
// and stops at the first level not won, with a line saying why.
class LevelLoop {
public:
  // The level whose first attempt is lost on purpose.
  static constexpr int kLostOnPurpose = 2;

  LevelLoop(Driver& driver, std::ostream& out) : d_(driver), out_(out) {}

  // The gameplay scene plays `first` already; plays it and each level after it up to `last`.
  RunResult play(int first, int last);

private:
  // Plays `level` to its outcome; empty when it was won, else why not. std::runtime_error when a
  // screen it needs does not show.
  std::string playLevel(int level, LevelStrategy& strategy);
  // One attempt: empty when it ended on the screen `goal` leads to, else what happened instead.
  std::string attempt(LevelStrategy& strategy, Goal goal);
  void reloadFrom(const char* button, const char* screen);

  Driver& d_;
  std::ostream& out_;
};

}  // namespace app::autoplayer
