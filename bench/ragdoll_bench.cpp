// A crash's ragdoll on the human skeleton: building it (once a crash), and the cost of a drawn
// frame's step (1/60 s, two fixed steps) over the first three seconds after the crash, while it
// tumbles, slides and comes to rest on a ground box. Run with --benchmark_repetitions=N for medians.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/animation/Pose.h"
#include "platform/animation/Skeleton.h"
#include "platform/physics/RagdollSim.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFrames = 180;

std::shared_ptr<const Skeleton> human() {
  return AssetLoader<Skeleton>::load(SCHOOLYARD_SOURCE_ASSETS "/animations/human.skeleton.json", "animations/human.skeleton.json");
}

// The bind pose with the hips 1.1 m up, rolled 30 degrees as a falling rider is.
std::vector<BoneTransform> fallingPose(const Skeleton& skeleton) {
  Pose pose(skeleton);
  pose.local(0).position = {0, 1.1f, 0};
  pose.local(0).rotation = glm::angleAxis(glm::radians(30.0f), Vec3(0, 0, 1));
  pose.updateModel();
  std::vector<BoneTransform> bones;
  for (int b = 0; b < pose.boneCount(); ++b) bones.push_back({pose.modelPosition(b), pose.modelRotation(b), Vec3(1)});
  return bones;
}

std::unique_ptr<RagdollSim> crash(const Skeleton& skeleton, const std::vector<BoneTransform>& pose) {
  std::vector<RagdollGround> ground;
  ground.push_back({std::make_unique<btBoxShape>(btVector3(130, 0.5f, 120)), {0, -0.5f, 0}, {1, 0, 0, 0}, 0.6f});
  RagdollLaunch launch{{0, 0, 8}, {0, 0, -2}, {0, 1, 0}};
  return std::make_unique<RagdollSim>(skeleton, pose, launch, std::move(ground));
}

void BM_RagdollBuild(benchmark::State& state) {
  auto skeleton = human();
  auto pose = fallingPose(*skeleton);
  for (auto _ : state) benchmark::DoNotOptimize(crash(*skeleton, pose));
}
BENCHMARK(BM_RagdollBuild);

// Each iteration is one frame's step; a fresh ragdoll every three seconds of them.
void BM_RagdollFrameStep(benchmark::State& state) {
  auto skeleton = human();
  auto pose = fallingPose(*skeleton);
  std::unique_ptr<RagdollSim> sim;
  int frame = kFrames;
  for (auto _ : state) {
    if (frame == kFrames) {
      state.PauseTiming();
      sim = crash(*skeleton, pose);
      frame = 0;
      state.ResumeTiming();
    }
    sim->step(kFrame);
    benchmark::DoNotOptimize(sim->bones());
    ++frame;
  }
}
BENCHMARK(BM_RagdollFrameStep)->Iterations(kFrames * 50);

}  // namespace
