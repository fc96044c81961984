// One physics step of a small schoolyard scene through the physics layer, against the same Bullet
// world stepped bare, and the cost of wheels. Each run steps the same 2000 steps of a fresh scene;
// run with --benchmark_repetitions=N for medians.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

using namespace platform;

namespace {

constexpr float kStep = 0.02f;
constexpr int kBodies = 20, kTriggers = 50;

// Ball i bounces for ever (bounciness 1) at its own spot and height; triggers lie in a grid, some
// across the balls' paths.
Vec3 ballAt(int i) { return {static_cast<float>(i % 5) * 2, 1 + static_cast<float>(i % 3), static_cast<float>(i / 5) * 2}; }
Vec3 triggerAt(int i) { return {static_cast<float>(i % 10) - 1, 1.5f, static_cast<float>(i / 10) * 2}; }

void BM_StepThroughPhysics(benchmark::State& state) {
  World world;
  world.setFps(50);
  Physics& physics = world.provide(std::make_unique<Physics>(world));
  GameObject& ground = world.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  auto& floor = ground.addComponent<BoxCollider>();
  floor.size = {100, 1, 100};
  floor.bounciness = 1;
  for (int i = 0; i < kBodies; ++i) {
    GameObject& ball = world.createObject("Ball");
    ball.transform().setPosition(ballAt(i));
    ball.addComponent<SphereCollider>().bounciness = 1;
    ball.addComponent<Rigidbody>().angularDrag = 0;
  }
  for (int i = 0; i < kTriggers; ++i) {
    GameObject& zone = world.createObject("Zone");
    zone.transform().setPosition(triggerAt(i));
    auto& box = zone.addComponent<BoxCollider>();
    box.size = {0.5f, 0.5f, 0.5f};
    box.isTrigger = true;
  }
  for (int i = 0; i < 100; ++i) physics.physicsStep(kStep);
  for (auto _ : state) physics.physicsStep(kStep);
}
BENCHMARK(BM_StepThroughPhysics)->Iterations(2000);

// The same Bullet world as the layer builds (compound bodies, bounds updated only for what moves),
// stepped directly.
void BM_StepBareBullet(benchmark::State& state) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity({0, -9.81f, 0});
  world.setForceUpdateAllAabbs(false);
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  auto add = [&](btCollisionShape* shape, float mass, const btVector3& at, int flags) {
    shapes.emplace_back(shape);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    auto& body = bodies.emplace_back(std::make_unique<btRigidBody>(mass, nullptr, shape, inertia));
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    body->setCollisionFlags(body->getCollisionFlags() | flags);
    body->setRestitution(1);
    world.addRigidBody(body.get(), 1, -1);
  };
  add(new btBoxShape({50, 0.5f, 50}), 0, {0, -0.5f, 0}, 0);
  for (int i = 0; i < kBodies; ++i) {
    Vec3 p = ballAt(i);
    auto* ball = new btCompoundShape();
    ball->addChildShape(btTransform::getIdentity(), shapes.emplace_back(new btSphereShape(0.5f)).get());
    add(ball, 1, {p.x, p.y, p.z}, 0);
  }
  for (int i = 0; i < kTriggers; ++i) {
    Vec3 p = triggerAt(i);
    add(new btBoxShape({0.25f, 0.25f, 0.25f}), 0, {p.x, p.y, p.z}, btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  for (int i = 0; i < 100; ++i) world.stepSimulation(kStep, 0);
  for (auto _ : state) world.stepSimulation(kStep, 0);
  for (auto& b : bodies) world.removeRigidBody(b.get());
}
BENCHMARK(BM_StepBareBullet)->Iterations(2000);

// A body riding on 4 wheels over the ground, against the same body floating without wheels: a
// quarter of the difference is one wheel-collider update.
void BM_StepWithWheels(benchmark::State& state) {
  World world;
  world.setFps(50);
  Physics& physics = world.provide(std::make_unique<Physics>(world));
  GameObject& ground = world.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider>().size = {1000, 1, 1000};
  GameObject& cart = world.createObject("Cart");
  cart.transform().setPosition({0, 0.45f, 0});
  auto& body = cart.addComponent<Rigidbody>();
  body.mass = 1000;
  body.useGravity = state.range(0) > 0;  // without wheels nothing would hold it up
  for (int i = 0; i < state.range(0); ++i) {
    GameObject& w = world.createObject("Wheel", &cart);
    w.transform().setLocalPosition({i % 2 ? 0.9f : -0.9f, 0, i / 2 ? 1.4f : -1.4f});
    auto& wheel = w.addComponent<WheelCollider>();
    wheel.radius = 0.35f;
    wheel.suspensionSpring.spring = 140000 / static_cast<float>(state.range(0));
  }
  for (int i = 0; i < 100; ++i) physics.physicsStep(kStep);
  for (auto _ : state) physics.physicsStep(kStep);
  state.counters["wheels"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_StepWithWheels)->Arg(0)->Arg(4)->Iterations(20000);

}  // namespace
