// What reading the world costs a drawn frame, without drawing: the scene and UI capture of the
// gameplay scene with a level in play, the keyboard focus query a highlight makes each frame, and
// where a pointer press goes (the UI search, then 3D picking).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "GameplayLevel.h"
#include "app/Runner.h"
#include "platform/animation/Animation.h"
#include "platform/animation/FigureLooks.h"
#include "platform/physics/Physics.h"
#include "platform/render/SceneCapture.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Ui.h"

namespace {

using namespace platform;

constexpr int kWidth = 1280, kHeight = 720;
constexpr double kInPlay = 40;  // seconds: past the level's loading cover and intro

// A level in play, its figures posed or not.
struct Level : GameplayLevel {
  explicit Level(int index, bool posing = false) : GameplayLevel(index, "capture") {
    world().get<Animation>().setPosing(posing);
    game->run(kInPlay);
  }
};

void BM_CaptureScene(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  SceneCapture capture(level.world());
  std::size_t items = 0;
  for (auto _ : state) items = capture.scene(kWidth, kHeight).items.size();
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_CaptureScene)->Arg(0)->Arg(6)->ArgName("level")->Unit(benchmark::kMicrosecond);

// The same with the figures posed as the window poses them, each drawn from its look's parts.
void BM_CaptureSceneWithPosedFigures(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)), true);
  SceneCapture capture(level.world());
  std::size_t items = 0;
  for (auto _ : state) items = capture.scene(kWidth, kHeight).items.size();
  state.counters["items"] = static_cast<double>(items);
  state.counters["figures"] = static_cast<double>(level.world().get<FigureLooks>().looks().size());
}
BENCHMARK(BM_CaptureSceneWithPosedFigures)->Arg(0)->Arg(6)->Arg(7)->ArgName("level")->Unit(benchmark::kMicrosecond);

void BM_CaptureUi(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  SceneCapture capture(level.world());
  std::size_t items = 0;
  for (auto _ : state) items = capture.ui().items.size();
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_CaptureUi)->Arg(0)->Arg(6)->ArgName("level")->Unit(benchmark::kMicrosecond);

void BM_FocusQuery(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  Focus& focus = level.world().get<Focus>();
  for (auto _ : state) benchmark::DoNotOptimize(focus.focused());
}
BENCHMARK(BM_FocusQuery)->Arg(0)->Arg(6)->ArgName("level")->Unit(benchmark::kMicrosecond);

// Where a press in the middle of the screen goes: the UI rectangle under it, else the collider
// picked in the 3D scene.
void BM_PointerTarget(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  const Ui& ui = level.world().get<Ui>();
  Physics& physics = level.world().get<Physics>();
  const Vec2 middle{kWidth / 2.0f, kHeight / 2.0f};
  for (auto _ : state) {
    benchmark::DoNotOptimize(ui.receiverAt(middle));
    benchmark::DoNotOptimize(physics.pick(middle, kWidth, kHeight));
  }
}
BENCHMARK(BM_PointerTarget)->Arg(0)->Arg(6)->ArgName("level")->Unit(benchmark::kMicrosecond);

}  // namespace
