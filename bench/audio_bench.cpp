#include <benchmark/benchmark.h>

#include "platform/audio/Synth.h"

using namespace platform;

// Rendering a music loop happens once, on the clip's first play: this is the stall it costs.
static void BM_RenderMenuMusic(benchmark::State& state) {
  const SynthPatch patch = readClipSynth(SCHOOLYARD_SOURCE_ASSETS, "audio/menu_music.clip.json").value();
  for (auto _ : state) benchmark::DoNotOptimize(renderSynth(patch, 96).data());
  state.SetLabel("96 s of music");
}
BENCHMARK(BM_RenderMenuMusic)->Unit(benchmark::kMillisecond);
