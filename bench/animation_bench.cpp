// Posing cost: one figure posed a frame, as a window front end that draws figures asks for.
#include <benchmark/benchmark.h>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace {

using namespace platform;

// Holds both hands and feet on goals and looks at a point, as the bicycle rider does every frame.
struct RiderGoals : Component {
  void onIkPass(int) override {
    Animator* a = gameObject().getComponent<Animator>();
    const Vec3 goals[] = {{-0.25f, 0.3f, 0.5f}, {0.25f, 0.3f, 0.5f}, {-0.12f, -0.7f, 0.25f}, {0.12f, -0.6f, 0.1f}};
    for (IkGoal g : {IkGoal::LeftHand, IkGoal::RightHand, IkGoal::LeftFoot, IkGoal::RightFoot}) {
      a->setIkPosition(g, goals[static_cast<int>(g)]);
      a->setIkPositionWeight(g, 1);
      a->setIkRotationWeight(g, 1);
    }
    a->setLookAtPosition({0, 1, 5});
    a->setLookAtWeight(0.35f);
  }
  static void describe(TypeBuilder<RiderGoals>&) {}
};

// The rider's controller: a base state, a 2D lean blend of five clips, two masked layers and the
// IK pass. Arg 0 leaves posing off (the headless cost), 1 poses.
void PoseOneRider(benchmark::State& state) {
  World world;
  world.setAssetRoot(SCHOOLYARD_SOURCE_ASSETS);
  auto& animation = world.provide(std::make_unique<Animation>(world));
  animation.setPosing(state.range(0) != 0);
  GameObject& rider = world.createObject("Rider");
  auto& animator = rider.addComponent<Animator>();
  animator.setController(world.assets().load<AnimatorController>("animators/biker.controller.json"));
  rider.addComponent<RiderGoals>();
  animator.setLayerWeight(3, 0.4f);
  animator.setFloat("lean", 0.3f);
  animator.setFloat("moveAlong", -0.2f);
  world.frame();
  if (state.range(0) != 0 && !animator.pose()) state.SkipWithError("the rider was not posed");
  for (auto _ : state) world.frame();
}
BENCHMARK(PoseOneRider)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
