// The gameplay scene as the game plays it: a frame with a level running (alone, and with 16
// inactive copies of the level objects, which should cost nothing), one physics step of the
// bicycle level's world (through the physics layer, and the same world in bare Bullet), and
// reloading the scene, alone and with each level then made active (which builds its scenery).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "GameplayLevel.h"
#include "app/Runner.h"
#include "platform/core/Layers.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace {

using namespace platform;

constexpr int kGameplayScene = 2;

struct Gameplay : GameplayLevel {
  explicit Gameplay(int level) : GameplayLevel(level, "gameplay") {}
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

// The world the physics layer was given, built again with Bullet alone: each active collider's
// shape at its object's scale; a body's solid colliders in one compound about its centre of mass;
// each body's mass, inertia, drag, gravity, velocities and kinematic hold; layers as collision
// groups and masks; triggers without contact response, those on a body moved with it. Each wheel
// casts its suspension ray through Bullet's ray test and holds its body up on its spring as the
// layer's wheels do; the tyres, contact events and material mixing are the layer's own work and
// are left out.
class BareWorld {
public:
  BareWorld(World& game, Physics& physics) {
    world_.setGravity({0, -9.81f, 0});
    world_.setForceUpdateAllAabbs(false);
    for (auto* roots : {&game.roots(), &game.keptRoots()})
      for (auto& root : *roots) addBodies(*root, physics);
    for (auto* roots : {&game.roots(), &game.keptRoots()})
      for (auto& root : *roots) addRest(*root, physics);
  }
  BareWorld(const BareWorld&) = delete;
  BareWorld& operator=(const BareWorld&) = delete;
  ~BareWorld() {
    for (auto& o : objects_) world_.removeRigidBody(o.get());
  }

  int bodies() const { return static_cast<int>(bodies_.size()); }
  int objects() const { return static_cast<int>(objects_.size()); }
  int wheels() const { return static_cast<int>(wheels_.size()); }

  void step(float dt) {
    for (const Rider& r : riders_) {
      r.object->setWorldTransform(r.body->getWorldTransform() * r.offset);
      world_.updateSingleAabb(r.object);
    }
    for (const Wheel& w : wheels_) suspend(w, dt);
    world_.stepSimulation(dt, 0);
  }

private:
  struct Wheel {
    btRigidBody* body;
    btVector3 top, down;  // in the body's frame; down is as long as the ray
    int mask;
    float travel, rest, spring, damper;
  };
  // The closest solid object on the wheel's layers other than its own body.
  struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
    GroundRay(const btVector3& from, const btVector3& to, const Wheel& w) : ClosestRayResultCallback(from, to), self(w.body) {
      m_collisionFilterGroup = -1;
      m_collisionFilterMask = w.mask;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return o != self && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
             ClosestRayResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* self;
  };
  struct Rider {
    btRigidBody* object;
    btRigidBody* body;
    btTransform offset;  // in the body's frame
  };

  // The spring-damper impulse along the ground's normal, solved backward-Euler as the layer's
  // wheel does, so the stiff spring stays stable at the game's step.
  void suspend(const Wheel& w, float dt) {
    const btTransform& t = w.body->getWorldTransform();
    btVector3 from = t * w.top;
    GroundRay ray(from, from + t.getBasis() * w.down, w);
    world_.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    if (!ray.hasHit()) return;
    float compression = std::clamp(w.down.length() * (1 - ray.m_closestHitFraction), 0.0f, w.travel);
    btVector3 at = ray.m_hitPointWorld - w.body->getCenterOfMassPosition(), normal = ray.m_hitNormalWorld;
    float rate = -(w.body->getVelocityInLocalPoint(at) + w.body->getGravity() * dt).dot(normal);
    float stiff = w.spring * dt + w.damper;
    float impulse = dt * (w.spring * (compression - w.rest) + stiff * rate) /
                    (1 + dt * w.body->computeImpulseDenominator(ray.m_hitPointWorld, normal) * stiff);
    if (impulse > 0) w.body->applyImpulse(normal * impulse, at);
    w.body->activate(true);
  }

  static bool live(const Component& c) { return c.isActiveAndEnabled(); }
  static btTransform poseOf(const Transform& t) { return toBt(t.position(), t.rotation()); }
  static btTransform colliderPose(const Collider& c) {
    return toBt(c.transform().transformPoint(c.center), c.transform().rotation());
  }
  static float damping(float drag, float dt) { return drag <= 0 ? 0 : 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt); }
  static int group(int layer) { return static_cast<int>(1u << (layer < 0 || layer >= kLayerCount ? 0 : layer)); }
  static int mask(Physics& physics, int layer) {
    layer = layer < 0 || layer >= kLayerCount ? 0 : layer;
    unsigned m = 0;
    for (int other = 0; other < kLayerCount; ++other)
      if (physics.layersCollide(layer, other)) m |= 1u << other;
    return static_cast<int>(m);
  }

  template <class Visit>
  static void eachLive(GameObject& object, Visit&& visit) {
    if (!object.activeSelf()) return;
    for (auto& c : object.components())
      if (live(*c)) visit(*c);
    for (auto& child : object.children()) eachLive(*child, visit);
  }

  btRigidBody& add(btCollisionShape* shape, float mass, const btVector3& inertia, const btTransform& at,
                   int layer, Physics& physics) {
    auto& o = objects_.emplace_back(std::make_unique<btRigidBody>(mass, nullptr, shape, inertia));
    o->setWorldTransform(at);
    o->setInterpolationWorldTransform(at);
    world_.addRigidBody(o.get(), group(layer), mask(physics, layer));
    return *o;
  }

  void addBodies(GameObject& root, Physics& physics) {
    eachLive(root, [&](Component& c) {
      auto* rb = dynamic_cast<Rigidbody*>(&c);
      if (!rb) return;
      const Transform& t = rb->transform();
      btTransform visual = poseOf(t), com(btQuaternion::getIdentity(), toBt(rb->centerOfMass()));
      auto* compound = new btCompoundShape();
      shapes_.emplace_back(compound);
      eachLive(rb->gameObject(), [&](Component& part) {
        auto* collider = dynamic_cast<Collider*>(&part);
        if (!collider || collider->isTrigger || collider->attachedRigidbody() != rb) return;
        auto& shape = shapes_.emplace_back(collider->buildShape(glm::abs(collider->transform().lossyScale()), true));
        compound->addChildShape((visual * com).inverse() * colliderPose(*collider), shape.get());
      });
      float dt = rb->world().time().fixedDelta();
      float mass = rb->isKinematic ? 0 : rb->mass;
      btRigidBody& b = add(compound, mass, rb->isKinematic ? btVector3(0, 0, 0) : toBt(rb->inertiaTensor()), visual * com,
                           rb->gameObject().layer(), physics);
      if (rb->isKinematic) {
        b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.forceActivationState(DISABLE_DEACTIVATION);
      } else {
        b.setLinearVelocity(toBt(rb->velocity()));
        b.setAngularVelocity(toBt(rb->angularVelocity()));
      }
      if (!rb->useGravity) {
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity({0, 0, 0});
      }
      b.setDamping(damping(rb->drag, dt), damping(rb->angularDrag, dt));
      b.setAngularFactor(rb->freezeRotation ? 0 : 1);
      bodies_.emplace(rb, &b);
    });
  }

  void addRest(GameObject& root, Physics& physics) {
    eachLive(root, [&](Component& c) {
      if (auto* wheel = dynamic_cast<WheelCollider*>(&c)) return addWheel(*wheel, physics);
      auto* collider = dynamic_cast<Collider*>(&c);
      Rigidbody* rb = collider ? collider->attachedRigidbody() : nullptr;
      if (!collider || (rb && !collider->isTrigger)) return;
      auto& shape = shapes_.emplace_back(collider->buildShape(glm::abs(collider->transform().lossyScale()), false));
      if (!shape) return;
      btRigidBody& o = add(shape.get(), 0, {0, 0, 0}, colliderPose(*collider), collider->gameObject().layer(), physics);
      if (collider->isTrigger) o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      if (!rb) return;
      btRigidBody* body = bodies_.at(rb);
      o.setCollisionFlags(o.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      o.forceActivationState(DISABLE_DEACTIVATION);
      o.setIgnoreCollisionCheck(body, true);
      riders_.push_back({&o, body, body->getWorldTransform().inverse() * o.getWorldTransform()});
    });
  }

  void addWheel(WheelCollider& wheel, Physics& physics) {
    Rigidbody* rb = nullptr;
    for (GameObject* o = &wheel.gameObject(); o && !rb; o = o->parent()) rb = o->getComponent<Rigidbody>();
    if (!rb || !bodies_.count(rb)) return;
    btRigidBody* body = bodies_.at(rb);
    const Transform& t = wheel.transform();
    btTransform toBody = body->getWorldTransform().inverse();
    btVector3 top = toBody * toBt(t.transformPoint(wheel.center));
    btVector3 down = toBody.getBasis() * toBt(-t.up() * (wheel.suspensionDistance + wheel.radius));
    const SuspensionSpring& s = wheel.suspensionSpring;
    wheels_.push_back({body, top, down, mask(physics, wheel.gameObject().layer()), wheel.suspensionDistance,
                       s.targetPosition * wheel.suspensionDistance, s.spring, s.damper});
  }

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> objects_;
  std::map<const Rigidbody*, btRigidBody*> bodies_;
  std::vector<Rider> riders_;
  std::vector<Wheel> wheels_;
};

void BM_Level6StepBare(benchmark::State& state) {
  Gameplay play(6);
  for (int i = 0; i < 60; ++i) play.game->frame();
  BareWorld bare(play.world(), play.world().get<Physics>());
  const float dt = play.world().time().fixedDelta();
  for (auto _ : state) bare.step(dt);
  state.counters["bodies"] = bare.bodies();
  state.counters["objects"] = bare.objects();
  state.counters["wheels"] = bare.wheels();
}
BENCHMARK(BM_Level6StepBare)->Unit(benchmark::kMicrosecond);

void BM_GameplayReload(benchmark::State& state) {
  Gameplay play(0);
  for (auto _ : state) play.world().openScene(kGameplayScene);
}
BENCHMARK(BM_GameplayReload)->Unit(benchmark::kMillisecond);

std::size_t countObjects(const GameObject& o) {
  std::size_t n = 1;
  for (const auto& child : o.children()) n += countObjects(*child);
  return n;
}

// The level object that plays level index `level` (see assets/LEVELS.md).
std::string levelObject(int level) {
  const int file = level == 0 ? 4 : level == 3 ? 1 : level + 1;
  return "Levels/Level" + std::to_string(file);
}

void BM_GameplayReloadAndLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  Gameplay play(level);
  for (auto _ : state) {
    play.world().openScene(kGameplayScene);
    play.world().findPath(levelObject(level))->setActive(true);
  }
  state.counters["objects"] = static_cast<double>(countObjects(*play.world().findPath(levelObject(level))));
}
BENCHMARK(BM_GameplayReloadAndLevel)->DenseRange(0, 9)->ArgName("level")->Unit(benchmark::kMillisecond);

}  // namespace
