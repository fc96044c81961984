// Particles thrown at their moments and dying at the end of their life, the same picture for the
// same seed, the shake of the drawn view and the fade from black: all only while drawing.
#include <gtest/gtest.h>

#include <memory>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/World.h"
#include "platform/effects/Effects.h"
#include "platform/effects/ParticleEmitter.h"
#include "platform/effects/ShakeOnHealthLoss.h"
#include "platform/effects/StateEmitter.h"
#include "platform/input/Input.h"
#include "platform/kit/Health.h"
#include "platform/render/SceneCapture.h"
#include "platform/ui/Ui.h"

using namespace platform;

namespace {

// A world at 60 frames a second with the effects drawing, and an emitter at (0, 1, 0) whose
// particles live 0.75 to 1 s.
class Particles : public testing::Test {
protected:
  // Drawing has to be switched on first, because with it off neither bursts nor a steady rate
  // throw anything.
  Particles() {
    effects.setDrawing(true);
    emitterObject.transform().setPosition({0, 1, 0});
    emitter.lifetime = 1;
    emitter.speed = 2;
    emitter.gravity = 9.8f;
  }
  // Rounds to the nearest frame, since a product that comes out just under a whole number would
  // otherwise lose one: 0.7 s gives 42 frames, 0.35 s gives 21.
  void seconds(double s) { world.runFrames(static_cast<int>(s * 60 + 0.5)); }
  std::size_t alive() const { return emitter.particles().size(); }

  // The order matters: the references below are bound to objects that live in this world, and each
  // initializer uses a member declared before it.
  World world;
  Effects& effects = world.provide(std::make_unique<Effects>(world));
  GameObject& emitterObject = world.createObject("Emitter");
  ParticleEmitter& emitter = emitterObject.addComponent<ParticleEmitter>();
};

// burst() only asks for the particles; the next frame throws them. The checks fall at 43 frames
// (0.72 s), before the shortest life of 0.75 s, and at 64 frames (1.07 s), after the longest of 1
// s.
TEST_F(Particles, ABurstLivesItsLifetimeAndThenDies) {
  emitter.burstCount = 20;
  emitter.burst();
  EXPECT_EQ(alive(), 0u) << "thrown in the next animation phase";
  seconds(1.0 / 60);
  EXPECT_EQ(alive(), 20u);
  seconds(0.7);
  EXPECT_EQ(alive(), 20u) << "none lives less than three quarters of its lifetime";
  // Without gravity a particle going straight up at speed 2 would be near y = 1 + 2 * 0.7 = 2.4 by
  // now; with 9.8 it has fallen back to about 0.
  for (const Particle& p : emitter.particles()) EXPECT_LT(p.position.y, 1.5f) << "gravity brings them down";
  seconds(0.35);
  EXPECT_EQ(alive(), 0u);
}

// The shortest life is 1.5 s, so none has died at the 1 s check and the count is 30 a second times
// 1 s, give or take one at the edge of a frame. Clearing `emitting` stops new particles but lets
// the living ones finish, which takes at most 2 s.
TEST_F(Particles, ASteadyRateKeepsAboutRateTimesLifetimeAlive) {
  emitter.rate = 30;
  emitter.lifetime = 2;
  seconds(1);
  EXPECT_NEAR(static_cast<double>(alive()), 30, 1);
  emitter.emitting = false;
  seconds(2.05);
  EXPECT_EQ(alive(), 0u);
}

TEST_F(Particles, AMinimumSpeedThrowsOnlyWhileTheObjectMovesThatFast) {
  emitter.rate = 60;
  emitter.minSpeed = 2;
  seconds(0.5);
  EXPECT_EQ(alive(), 0u) << "standing still";
  for (int i = 0; i < 30; ++i) {
    // The step is 3/60 = 0.05 m a frame, above the minimum of 2 m/s. The first pass sets the
    // position the object already has, so fewer than 30 particles may come, hence the looser bound
    // of 20.
    emitterObject.transform().setPosition({0, 1, static_cast<float>(i) * 3.0f / 60});  // 3 m/s
    world.frame();
  }
  EXPECT_GT(alive(), 20u);
}

TEST_F(Particles, HeadlessNothingIsThrown) {
  effects.setDrawing(false);
  emitter.rate = 100;
  emitter.burstCount = 50;
  emitter.burst();
  seconds(0.5);
  EXPECT_EQ(alive(), 0u);
  EXPECT_EQ(world.faultCount(), 0);
}

// simulate() is called directly, without a world frame, so that the quality factor can be given by
// hand. 20 * 0.5 leaves 10; 1 * 0.25 would round down to nothing, but a burst keeps at least one,
// giving 11. The 0.01 s steps are too short for a particle to die in between.
TEST_F(Particles, QualityThinsThemButABurstNeverToNothing) {
  emitter.burstCount = 20;
  emitter.burst();
  emitter.simulate(0.01f, 0.5f);
  EXPECT_EQ(alive(), 10u);
  emitter.burstCount = 1;
  emitter.burst();
  emitter.simulate(0.01f, 0.25f);
  EXPECT_EQ(alive(), 11u);
}

TEST_F(Particles, TheyEndWithTheirEmitterDisabledOrDestroyed) {
  emitter.rate = 60;
  seconds(0.5);
  ASSERT_GT(alive(), 0u);
  // Deactivation must clear the particles at once, as no frame runs before the check.
  emitterObject.setActive(false);
  EXPECT_EQ(alive(), 0u);
  std::vector<ParticleSprite> drawn;
  effects.appendParticles(drawn);
  EXPECT_TRUE(drawn.empty());
  emitterObject.setActive(true);
  seconds(0.5);
  // The fixture's `emitter` refers to a destroyed component after this, so the remaining checks
  // ask `effects` and no longer call alive().
  world.destroy(emitterObject);
  seconds(0.1);
  drawn.clear();
  effects.appendParticles(drawn);
  EXPECT_TRUE(drawn.empty());
  EXPECT_EQ(world.faultCount(), 0);
}

TEST_F(Particles, BurstOnEnableThrowsWhereTheObjectIsOnceItIsPlaced) {
  GameObject& mark = world.createObject("Mark");
  // Inactive while it is set up, so that the later setActive(true) is what triggers the burst,
  // with the settings already in place. Speed 0 keeps the particles where they were thrown, which
  // allows the exact comparison of positions.
  mark.setActive(false);
  auto& puff = mark.addComponent<ParticleEmitter>();
  puff.burstOnEnable = true;
  puff.burstCount = 3;
  puff.speed = 0;
  mark.setActive(true);
  mark.transform().setPosition({5, 0, 5});  // as a copy is placed after it is made
  seconds(1.0 / 60);
  ASSERT_EQ(puff.particles().size(), 3u);
  EXPECT_EQ(puff.particles()[0].position, Vec3(5, 0, 5));
}

// The particles of two runs of one emitter, by seed.
std::vector<Particle> thrown(int seed) {
  // Each call has a world of its own, so two runs share nothing but the seed. The particles are
  // returned by value because the emitter is gone when the function returns.
  World world;
  auto& effects = world.provide(std::make_unique<Effects>(world));
  effects.setDrawing(true);
  auto& e = world.createObject("Emitter").addComponent<ParticleEmitter>();
  e.seed = seed;
  e.rate = 40;
  e.burstCount = 10;
  e.spread = 60;
  e.colorJitter = 0.3f;
  e.burst();
  world.runFrames(30);
  return e.particles();
}

// Compares floats exactly on purpose: the same seed has to repeat the same arithmetic, not merely
// come close. The size check also keeps the index within `b`.
bool same(const std::vector<Particle>& a, const std::vector<Particle>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].position != b[i].position || a[i].life != b[i].life || a[i].tint != b[i].tint) return false;
  return true;
}

TEST(ParticleSeed, TheSameSeedThrowsTheSameParticles) {
  EXPECT_TRUE(same(thrown(7), thrown(7)));
  EXPECT_FALSE(same(thrown(7), thrown(8)));
}

TEST_F(Particles, AStateEmitterBurstsAtItsMomentOnceALoopAndFlowsWhileInTheState) {
  world.setAssetRoot(SCHOOLYARD_SOURCE_ASSETS);
  world.provide(std::make_unique<Animation>(world));
  auto& animator = emitterObject.addComponent<Animator>();
  animator.setController(world.assets().load<AnimatorController>("animators/swimmer.controller.json"));
  GameObject& flowObject = world.createObject("Flow");
  auto& flow = flowObject.addComponent<ParticleEmitter>();
  flow.rate = 30;
  auto& dive = emitterObject.addComponent<StateEmitter>();
  // The burst falls between the checks at 0.4 s and 0.6 s after play("jump"). With a lifetime of
  // 10 the five particles outlast the test, so a second burst would show as 10 instead of being
  // hidden by deaths.
  dive.animator = &animator, dive.state = "jump", dive.emitter = &emitter, dive.burstAt = 0.5f;
  auto& stroke = emitterObject.addComponent<StateEmitter>();
  stroke.animator = &animator, stroke.state = "swim", stroke.emitter = &flow, stroke.emitWhileIn = true;
  emitter.burstCount = 5;
  emitter.lifetime = 10;

  seconds(0.5);
  EXPECT_EQ(alive(), 0u) << "idle";
  EXPECT_EQ(flow.particles().size(), 0u) << "not swimming";
  animator.play("jump");  // 0.9 s long
  seconds(0.4);
  EXPECT_EQ(alive(), 0u) << "before the moment";
  seconds(0.2);
  EXPECT_EQ(alive(), 5u);
  seconds(0.6);
  EXPECT_EQ(alive(), 5u) << "a state that does not loop bursts once";
  animator.play("swim");
  seconds(0.5);
  EXPECT_GT(flow.particles().size(), 10u);
  animator.play("swimidel");
  // Particles already in the air outlive the state that threw them, so the wait gives them time to
  // die before the count must be 0.
  seconds(1.05);
  EXPECT_EQ(flow.particles().size(), 0u) << "the flow stopped with the state";
}

// A camera at (0, 2, -10) looking along +z, captured with the effects.
class Drawn : public testing::Test {
protected:
  Drawn() {
    world.provide(std::make_unique<Input>());
    world.provide(std::make_unique<Ui>(world));
    effects.setDrawing(true);
    camera.transform().setPosition({0, 2, -10});
    camera.addComponent<Camera>();
  }
  // Takes a fresh capture on each call, so the view reflects the frames run since the last one.
  View view() { return capture.scene(640, 360).view; }

  World world;
  Effects& effects = world.provide(std::make_unique<Effects>(world));
  GameObject& camera = world.createObject("Camera");
  SceneCapture capture{world};
};

TEST_F(Drawn, AShakeMovesTheDrawnViewButNeverTheCamera) {
  effects.shake(0.3f, 0.5f);
  world.runFrames(3);
  const View shaken = view();
  EXPECT_GT(glm::distance(shaken.position, Vec3(0, 2, -10)), 0.01f);
  EXPECT_NE(shaken.rotation, Quat(1, 0, 0, 0));
  EXPECT_EQ(camera.transform().position(), Vec3(0, 2, -10));
  EXPECT_EQ(camera.transform().rotation(), Quat(1, 0, 0, 0));
  // With the 3 frames above this makes 0.55 s, longer than the shake. The exact comparison then
  // demands that the offset is gone, not just small.
  world.runFrames(30);
  EXPECT_EQ(view().position, Vec3(0, 2, -10)) << "over after its length";
}

TEST_F(Drawn, AHitShakesTheViewAndHeadlessNothingShakes) {
  auto& health = world.createObject("Fighter").addComponent<Health>();
  auto& watcher = health.gameObject().addComponent<ShakeOnHealthLoss>();
  watcher.health = &health;
  world.frame();
  health.setCurrent(110);
  world.frame();
  EXPECT_FALSE(effects.cameraShake().active()) << "health rising is no hit";
  health.damage(10);
  world.frame();
  EXPECT_TRUE(effects.cameraShake().active());

  // A second without hits lets the first shake run out; otherwise active() could still be true
  // from it and the headless check would prove nothing.
  world.runFrames(60);
  effects.setDrawing(false);
  health.damage(10);
  world.frame();
  EXPECT_FALSE(effects.cameraShake().active());
}

TEST_F(Drawn, RoundParticlesAreBallsFlatOnesSquaresFacingTheViewAndInViewOnesFollowIt) {
  auto& inWorld = world.createObject("Dust").addComponent<ParticleEmitter>();
  inWorld.burstCount = 1, inWorld.speed = 0, inWorld.startSize = 0.5f;
  inWorld.transform().setPosition({0, 2, 0});
  auto& inView = world.createObject("Confetti").addComponent<ParticleEmitter>();
  inView.burstCount = 1, inView.speed = 0, inView.inView = true, inView.round = false, inView.viewOffset = {0, 0, 4};
  inWorld.burst(), inView.burst();
  world.frame();
  SceneFrame frame = capture.scene(640, 360);
  ASSERT_EQ(frame.items.size(), 2u);
  // The first three columns of the matrix are the shape's scaled axes and the fourth is its
  // position. A plane faces along its second column, which must point to -z because the camera
  // looks along +z. The square sits at the camera's z of -10 plus the view offset of 4, which is
  // -6. Items are expected in the order the emitters were created.
  const glm::mat4& ball = frame.items[0].world;
  EXPECT_EQ(frame.items[0].shape, Shape::Sphere);
  EXPECT_NEAR(glm::length(Vec3(ball[0])), 0.5f, 1e-5) << "as wide as the particle's size";
  EXPECT_EQ(Vec3(ball[3]), Vec3(0, 2, 0));
  const glm::mat4& square = frame.items[1].world;
  EXPECT_EQ(frame.items[1].shape, Shape::Plane);
  EXPECT_NEAR(glm::distance(Vec3(square[1]), Vec3(0, 0, -1)), 0, 1e-5) << "the plane's face turned to the view";
  EXPECT_NEAR(glm::distance(Vec3(square[3]), Vec3(0, 2, -6)), 0, 1e-5) << "4 m ahead of the view";
}

TEST_F(Drawn, AStartingSceneFadesInFromBlackOverTheUi) {
  // Returns the opacity of the black cover. Only the last item is looked at, because the last one
  // is drawn on top, so a fade placed under other UI would read as 0, just like an empty UI.
  auto black = [&]() -> float {
    UiFrame ui = capture.ui();
    if (ui.items.empty()) return 0;
    const auto* fill = std::get_if<UiImage>(&ui.items.back().content);
    return fill && fill->color.r == 0 ? fill->color.a : 0;
  };
  EXPECT_EQ(black(), 0) << "no scene started yet";
  effects.sceneStarted();
  // No frame has run since sceneStarted(), so the cover must be opaque from the very first
  // picture. It is partly clear after 12 frames (0.2 s) and gone after 42 (0.7 s).
  EXPECT_FLOAT_EQ(black(), 1);
  world.runFrames(12);
  const float partly = black();
  EXPECT_GT(partly, 0);
  EXPECT_LT(partly, 1);
  world.runFrames(30);
  EXPECT_EQ(black(), 0);
}

}  // namespace
