// The longest frame of the first seconds of the main menu in the game window (offscreen, sound on
// SDL's dummy driver): the menu's music starts in its first frame, so a synthesis that a play
// waited for would show here. Each iteration opens a fresh game on a fresh profile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/window/WindowGame.h"

namespace {

constexpr double kStep = 1.0 / 60;
constexpr double kSeconds = 3;

void BM_MenuLongestFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto profile = std::filesystem::temp_directory_path() / "schoolyard-bench-menu-frames";
  double longest = 0, first = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(profile);
    app::PlayOptions o;
    o.profile = profile;
    o.scene = 1;
    o.window = {1280, 720, false};
    std::ostringstream trace;
    app::WindowGame game(o, trace);
    state.ResumeTiming();
    for (int i = 0; i < static_cast<int>(kSeconds / kStep); ++i) {
      const auto start = std::chrono::steady_clock::now();
      game.frame(kStep);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (i == 0)
        first = std::max(first, ms);
      else
        longest = std::max(longest, ms);
    }
  }
  std::filesystem::remove_all(profile);
  // The first frame also compiles the renderer's shaders.
  state.counters["first_frame_ms"] = first;
  state.counters["longest_later_frame_ms"] = longest;
}
BENCHMARK(BM_MenuLongestFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
