// One physics step of the bicycle test scene, with 20 more bodies and 50 more triggers, while the
// bicycle is ridden: the game's own physics-step hooks plus the physics layer (bodies, wheels,
// contacts). Compare with physics_bench's figures for the layer against bare Bullet.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/Runner.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace platform;

void addCrowd(World& world) {
  for (int i = 0; i < 20; ++i) {
    GameObject& ball = world.createObject("Ball");
    ball.transform().setPosition({static_cast<float>(i % 5) * 2 + 20, 1 + static_cast<float>(i % 3), static_cast<float>(i / 5) * 2});
    ball.addComponent<SphereCollider>().bounciness = 1;
    ball.addComponent<Rigidbody>();
  }
  for (int i = 0; i < 50; ++i) {
    GameObject& zone = world.createObject("Zone");
    zone.transform().setPosition({static_cast<float>(i % 10) - 5, 1.0f, static_cast<float>(i / 10) * 4 - 8});
    auto& box = zone.addComponent<BoxCollider>();
    box.size = {0.5f, 0.5f, 0.5f};
    box.isTrigger = true;
  }
}

void BM_BicycleSceneFrame(benchmark::State& state) {
  auto profile = std::filesystem::temp_directory_path() / "schoolyard-bench-bicycle";
  std::filesystem::remove_all(profile);
  app::RunOptions options;
  options.profile = profile;
  options.sceneFile = "scenes/tests/Bicycle.json";
  options.fps = 50;  // one 0.02 s physics step a frame
  std::ostringstream trace;
  app::HeadlessGame game(options, trace);
  addCrowd(game.world());
  game.world().get<Input>().pressVirtual("2");  // pedal hard
  for (int i = 0; i < 50; ++i) game.frame();
  for (auto _ : state) game.frame();
  std::filesystem::remove_all(profile);
}
BENCHMARK(BM_BicycleSceneFrame)->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
