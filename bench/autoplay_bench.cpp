// The whole game played by the built-in player from a fresh profile, without a trace: how many
// seconds of game time the headless runner plays in one second of wall time.
#include <benchmark/benchmark.h>

#include <regex>
#include <sstream>
#include <string>

#include "app/autoplay/Autoplay.h"

namespace {

double gameSeconds(const std::string& report) {
  std::smatch m;
  static const std::regex summary(R"(([0-9.]+) s of game time)");
  return std::regex_search(report, m, summary) ? std::stod(m[1]) : 0;
}

void BM_WholeGame(benchmark::State& state) {
  double played = 0;
  for (auto _ : state) {
    app::AutoplayOptions options;  // a fresh temporary profile, removed afterwards
    std::ostringstream report;
    if (app::autoplay(options, report) != 0) state.SkipWithError(report.str().c_str());
    played += gameSeconds(report.str());
  }
  state.counters["game_s_per_wall_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
  state.counters["game_s"] = benchmark::Counter(played, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_WholeGame)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
