// Frame-loop and scene-file costs of the engine core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Registry.h"
#include "platform/core/SceneFile.h"
#include "platform/core/World.h"

namespace {

using namespace platform;

struct Idle : Component {
  static void describe(TypeBuilder<Idle>&) {}
};

// One frame with N components on N/10 objects, each with an empty hook set.
void FrameLoop(benchmark::State& state) {
  World world;
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n / 10; ++i) {
    GameObject& o = world.createObject("o" + std::to_string(i));
    for (int k = 0; k < 10; ++k) o.addComponent<Idle>();
  }
  world.frame();
  for (auto _ : state) world.frame();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(FrameLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Counts its frames: the least work a frame hook does.
struct Ticker : Component {
  int ticks = 0;
  void onFrame() override { benchmark::DoNotOptimize(++ticks); }
  static void describe(TypeBuilder<Ticker>&) {}
};

// One frame with N components that override onFrame, on N/10 objects: the cost a component
// should stay flat as N grows.
void BM_FrameLoop(benchmark::State& state) {
  Registry::global().add<Ticker>("Ticker");
  World world;
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n / 10; ++i) {
    GameObject& o = world.createObject("o" + std::to_string(i));
    for (int k = 0; k < 10; ++k) o.addComponent<Ticker>();
  }
  world.frame();
  for (auto _ : state) world.frame();
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Building a scene file of 1,000 objects, each with a component and a reference.
void LoadSceneFile(benchmark::State& state) {
  Registry::global().add<Idle>("Idle");
  auto dir = std::filesystem::temp_directory_path() / "schoolyard-bench-scene";
  std::filesystem::create_directories(dir);
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 0; i < 1000; ++i)
    objects.push_back({{"name", "o" + std::to_string(i)},
                       {"position", {i, 0, 0}},
                       {"components", {{{"type", "Idle"}}}},
                       {"children", {{{"name", "child"}}}}});
  std::ofstream(dir / "big.json") << nlohmann::json{{"objects", objects}}.dump();
  World world;
  world.setAssetRoot(dir);
  for (auto _ : state) benchmark::DoNotOptimize(buildScene(world, "big.json"));
  std::filesystem::remove_all(dir);
}
BENCHMARK(LoadSceneFile)->Unit(benchmark::kMillisecond);

}  // namespace
