// The gameplay scene as the game plays it: a frame with a level running (alone, and with 16
// inactive copies of the level objects, which should cost nothing), one physics step of the
// bicycle level's world, and reloading the scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/Runner.h"
#include "platform/physics/Physics.h"

namespace {

using namespace platform;

constexpr int kGameplayScene = 2;

struct Gameplay {
  explicit Gameplay(int level)
      : profile(std::filesystem::temp_directory_path() / ("schoolyard-bench-gameplay-" + std::to_string(level))) {
    std::filesystem::remove_all(profile);
    app::RunOptions options;
    options.profile = profile;
    options.scene = kGameplayScene;
    options.presets = {{"SelectedLevel", "int", std::to_string(level)}};
    game = std::make_unique<app::HeadlessGame>(options, trace);
  }
  ~Gameplay() {
    game.reset();
    std::filesystem::remove_all(profile);
  }
  World& world() { return game->world(); }

  std::filesystem::path profile;
  std::ostringstream trace;
  std::unique_ptr<app::HeadlessGame> game;
};

// Copies of every level object under an inactive root: content that is loaded but not played.
void addInactiveCopies(World& world, int copies) {
  GameObject* levels = world.findPath("Levels");
  if (!levels) return;
  GameObject& shelf = world.createObject("Shelf");
  shelf.setActive(false);
  for (int i = 0; i < copies; ++i) world.instantiate(*levels, &shelf);
}

void BM_GameplayFrame(benchmark::State& state) {
  Gameplay play(0);
  addInactiveCopies(play.world(), static_cast<int>(state.range(0)) - 1);
  for (int i = 0; i < 60; ++i) play.game->frame();
  for (auto _ : state) play.game->frame();
}
BENCHMARK(BM_GameplayFrame)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_Level6Step(benchmark::State& state) {
  Gameplay play(6);
  for (int i = 0; i < 60; ++i) play.game->frame();
  Physics& physics = play.world().get<Physics>();
  const float dt = play.world().time().fixedDelta();
  for (auto _ : state) physics.physicsStep(dt);
}
BENCHMARK(BM_Level6Step)->Unit(benchmark::kMicrosecond);

void BM_GameplayReload(benchmark::State& state) {
  Gameplay play(0);
  for (auto _ : state) play.world().openScene(kGameplayScene);
}
BENCHMARK(BM_GameplayReload)->Unit(benchmark::kMillisecond);

}  // namespace
