#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <string>

#include "platform/audio/Synth.h"
#include "platform/core/Assets.h"

using namespace platform;

// A clip is rendered once, on its first play (at once for a recording, on a worker for the
// device): this is the stall or the work it costs.
static void BM_RenderClip(benchmark::State& state, const char* name) {
  const std::string path = std::string("audio/") + name + ".clip.json";
  Assets assets;
  assets.setRoot(SCHOOLYARD_SOURCE_ASSETS);
  const double seconds = assets.load<AudioClip>(path)->length;
  const SynthPatch patch = readClipSynth(SCHOOLYARD_SOURCE_ASSETS, path).value();
  for (auto _ : state) benchmark::DoNotOptimize(renderSynth(patch, seconds).data());
  state.SetLabel(fmt::format("{:g} s", seconds));
}
BENCHMARK_CAPTURE(BM_RenderClip, MenuMusic, "menu_music")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderClip, GameplayMusic, "gameplay_music")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderClip, FightMusic, "fight_music")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderClip, SchoolMusic, "school_music")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderClip, CrowdCheer, "crowd_cheer")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderClip, Footstep, "step_track")->Unit(benchmark::kMillisecond);
