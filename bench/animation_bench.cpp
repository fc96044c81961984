// Posing cost: one figure posed a frame, as a window front end that draws figures asks for, and
// every figure of the busiest level.
#include <benchmark/benchmark.h>

#include <vector>

#include "GameplayLevel.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Poser.h"
#include "platform/core/GameObject.h"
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

// The animators the Animation service moves: enabled, on active objects.
void collectAnimators(GameObject& object, std::vector<Animator*>& out) {
  if (!object.activeInHierarchy()) return;
  for (Animator* a : object.getComponents<Animator>())
    if (a->enabled()) out.push_back(a);
  for (const auto& child : object.children()) collectAnimators(*child, out);
}

// The final race (level index 9) 35 s in, its busiest moment: four warm-up joggers and two race
// runners on their paths, the player's runner with its arms layer, and the changing-room door.
// Each iteration is one frame's posing of all of them (states sampled, cross-fades and layers
// blended, IK goals and look-at applied) on the frame's goals, as the window does after a frame.
void PoseFinalRaceFigures(benchmark::State& state) {
  GameplayLevel level(9, "pose");
  level.game->run(35);
  std::vector<Animator*> animators;
  for (const auto& root : level.world().roots()) collectAnimators(*root, animators);
  Poser poser(level.world());
  for (Animator* a : animators) poser.pose(*a);  // the rigs resolve once
  for (Animator* a : animators)
    if (!a->pose()) state.SkipWithError("a figure was not posed");
  for (auto _ : state)
    for (Animator* a : animators) poser.pose(*a);
  state.counters["figures"] = static_cast<double>(animators.size());
}
BENCHMARK(PoseFinalRaceFigures)->Unit(benchmark::kMicrosecond);

}  // namespace
