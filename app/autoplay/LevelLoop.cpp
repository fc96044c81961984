/*
 * Runs a span of levels and adds up how far it got. A level's result travels as a string, empty
 * for a win and otherwise the reason, and a std::runtime_error from a screen that did not show is
 * turned into the same kind of string, so both failures end the run at one place. Each reload
 * leaves from the outcome screen of the attempt before it, so attempts and reloads alternate.
 */
#include "app/autoplay/LevelLoop.h"

#include <fmt/format.h>

#include <stdexcept>

#include "app/autoplay/Driver.h"
#include "app/autoplay/ScenePaths.h"
#include "app/autoplay/levels/Levels.h"

namespace app::autoplayer {

namespace {

// A button of an outcome screen shows with it; a reload takes a few frames.
constexpr double kButtonLimit = 2;
constexpr double kReloadLimit = 10;

}  // namespace

RunResult LevelLoop::play(int first, int last) {
  RunResult result;
  const double start = d_.now();
  for (int level = first; level <= last; ++level) {
    const int coinsBefore = d_.reportedCoins();
    double levelStart = d_.now();
    std::string why;
    try {
      if (level > first) reloadFrom(paths::kNext, paths::kCompleteScreen);
      // Taken again after the reload, so the printed time leaves out the move from the previous
      // level.
      levelStart = d_.now();
      why = playLevel(level, *strategyFor(level));
    } catch (const std::runtime_error& e) {
      why = e.what();
    }
    result.seconds = d_.now() - start;
    if (!why.empty()) {
      out_ << fmt::format("level {}: not won: {}\n", level, why);
      return result;
    }
    out_ << fmt::format("level {}: won, {:.1f} s, coins {} -> {}, unlocked {}{}\n", level, d_.now() - levelStart,
                        coinsBefore, d_.reportedCoins(), d_.reportedUnlocked(),
                        level == kLostOnPurpose ? ", after losing once on purpose and restarting" : "");
    ++result.won;
  }
  result.complete = true;
  return result;
}

std::string LevelLoop::playLevel(int level, LevelStrategy& strategy) {
  if (level == kLostOnPurpose) {
    if (std::string why = attempt(strategy, Goal::Lose); !why.empty()) return "losing on purpose: " + why;
    reloadFrom(paths::kRestart, paths::kFailedScreen);
  }
  return attempt(strategy, Goal::Win);
}

std::string LevelLoop::attempt(LevelStrategy& strategy, Goal goal) {
  strategy.play(d_, goal);
  const bool complete = d_.shown(paths::kCompleteScreen), failed = d_.shown(paths::kFailedScreen);
  // Under Goal::Lose the failed screen is the wanted end, and a win comes back as a reason.
  if (goal == Goal::Win ? complete : failed) return "";
  if (complete || failed) return fmt::format("the {} screen showed", complete ? "complete" : "failed");
  return "no complete or failed screen within the strategy's time limit";
}

void LevelLoop::reloadFrom(const char* button, const char* screen) {
  d_.tapWhenShown(button, kButtonLimit);
  // The old outcome screen has to be gone first, or the next attempt would read it as its own
  // result.
  if (!d_.runUntil([this, screen] { return !d_.shown(screen); }, kReloadLimit))
    throw std::runtime_error(fmt::format("the gameplay scene did not reload after {}", button));
}

}  // namespace app::autoplayer
