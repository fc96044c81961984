/*
 * Runs one whole automatic session and reports it. `autoplay` checks the options, settles on the
 * given profile or a temporary one, and hands over to `playWith`, which builds the game behind a
 * `Driver`, plays the menu and then the levels, and turns the result into a summary line and an
 * exit code.
 */
#include "app/autoplay/Autoplay.h"

#include <fmt/format.h>

#include <fstream>
#include <iostream>
#include <random>
#include <stdexcept>

#include "app/autoplay/Driver.h"
#include "app/autoplay/LevelLoop.h"
#include "app/autoplay/MenuPlayer.h"
#include "game/shell/SavedProgress.h"

namespace app {

namespace {

using autoplayer::Driver;

void check(const AutoplayOptions& o) {
  constexpr int kLast = SavedProgress::kLevelCount - 1;
  if (o.firstLevel < 0 || o.firstLevel > kLast)
    throw std::invalid_argument(fmt::format("autoplay: first level {} is not 0..{}", o.firstLevel, kLast));
  // Bounded below by the first level, so at least one level is asked for.
  if (o.lastLevel < o.firstLevel || o.lastLevel > kLast)
    throw std::invalid_argument(fmt::format("autoplay: last level {} is not {}..{}", o.lastLevel, o.firstLevel, kLast));
  // Written as a negated comparison so that NaN is refused too; `fps <= 0` would let it through.
  if (!(o.fps > 0)) throw std::invalid_argument(fmt::format("autoplay: fps {} is not positive", o.fps));
}

std::filesystem::path freshProfile() {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / fmt::format("schoolyard-autoplay-{:08x}{:08x}", rd(), rd());
  std::filesystem::create_directories(dir);
  return dir;
}

// The menu, then the levels; the summary line last. 0 when every level asked for was won.
int playWith(const std::filesystem::path& profile, const AutoplayOptions& o, std::ostream& out) {
  RunOptions run;
  run.profile = profile;
  run.assets = o.assets;
  run.fps = o.fps;
  run.seed = o.seed;
  run.trace = o.trace;
  run.echoErrors = o.echoErrors;
  run.requireProfile = true;
  run.watch = o.watch;
  run.audioOut = o.audioOut;
  std::ofstream file;
  // A stream without a buffer discards what is written, so the driver gets a valid stream even
  // without a trace. The streams are declared before the driver and so outlive it.
  std::ostream none(nullptr);
  std::ostream* trace = o.trace ? &std::cout : &none;
  if (o.trace && *o.trace != "-") {
    file.open(*o.trace, std::ios::trunc);
    if (!file) throw std::runtime_error("cannot write the trace file " + *o.trace);
    trace = &file;
  }
  Driver driver(run, *trace, o.keyboard);
  if (o.show) o.show(driver.game());
  autoplayer::RunResult result;
  // A `runtime_error` ends the play but not the report: the summary below is still written. Other
  // exceptions, such as `invalid_argument`, pass to the caller.
  try {
    autoplayer::MenuPlayer(driver).play(o.firstLevel);
    result = autoplayer::LevelLoop(driver, out).play(o.firstLevel, o.lastLevel);
  } catch (const std::runtime_error& e) {
    out << "menu: " << e.what() << '\n';
  }
  const int asked = o.lastLevel - o.firstLevel + 1;
  // Levels are won in order, so first level 2 with 3 won stopped at level 5.
  out << fmt::format("autoplay: {} of {} levels won, {:.1f} s of game time, coins {}, unlocked {}{}\n", result.won, asked,
                     driver.now(), driver.reportedCoins(), driver.reportedUnlocked(),
                     result.complete ? "" : fmt::format("; stopped at level {}", o.firstLevel + result.won));
  trace->flush();
  return result.complete ? 0 : 1;
}

}  // namespace

int autoplay(const AutoplayOptions& options, std::ostream& out) {
  check(options);
  if (!options.profile.empty()) return playWith(options.profile, options, out);
  const std::filesystem::path scratch = freshProfile();
  // Uses the `error_code` overload so that a failed removal does not throw and replace the
  // exception being passed on below. `playWith` has ended by then, and its driver is destroyed
  // before the folder goes.
  auto removeScratch = [&scratch] {
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
  };
  int code = 1;
  try {
    code = playWith(scratch, options, out);
  } catch (...) {
    removeScratch();
    throw;
  }
  removeScratch();
  return code;
}

}  // namespace app
