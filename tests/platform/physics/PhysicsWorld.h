#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physicstest {

using namespace platform;

constexpr float kStep = 0.02f;
constexpr float kG = 9.81f;

// Writes "<object> <event> <other object>" for each contact event its object hears, and keeps
// the collisions.
class ContactLog : public Component {
public:
  explicit ContactLog(std::vector<std::string>& events) : events_(events) {}

  void onTriggerEntered(Collider& other) override { note("entered", other); }
  void onTriggerExited(Collider& other) override { note("exited", other); }
  void onCollisionStarted(const Collision& c) override {
    note("started", *c.collider);
    started.push_back(c);
  }
  void onCollisionEnded(const Collision& c) override { note("ended", *c.collider); }

  std::vector<Collision> started;

private:
  void note(const char* what, Collider& other) {
    events_.push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
  std::vector<std::string>& events_;
};

// A world at 50 frames a second, so each frame is one 0.02 s physics step, with Physics provided
// and builders for the usual objects.
class PhysicsWorld : public ::testing::Test {
public:
  PhysicsWorld() {
    world.setFps(50);
    world.frame();  // frame 0 runs no step: from here on one frame is one step
  }

  void seconds(float s) { world.runFrames(static_cast<int>(std::lround(s / kStep))); }

  // A static box 100 x 1 x 100 on the "Ground" layer whose top lies at y = 0.
  GameObject& ground(float friction = 0.6f) {
    GameObject& g = world.createObject("Ground");
    g.setLayer(layerByName("Ground"));
    g.transform().setPosition({0, -0.5f, 0});
    auto& box = g.addComponent<BoxCollider>();
    box.size = {100, 1, 100};
    box.friction = friction;
    return g;
  }

  GameObject& staticBox(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1}, bool trigger = false) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    auto& box = o.addComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
  }

  Rigidbody& dynamicBox(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1}, float mass = 1) {
    GameObject& o = staticBox(name, position, size);
    auto& body = o.addComponent<Rigidbody>();
    body.mass = mass;
    return body;
  }

  Rigidbody& ball(const std::string& name, Vec3 position, float radius = 0.5f) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<SphereCollider>().radius = radius;
    return o.addComponent<Rigidbody>();
  }

  ContactLog& log(GameObject& o) { return o.addComponent<ContactLog>(events); }

  World world;
  Physics& physics = world.provide(std::make_unique<Physics>(world));
  std::vector<std::string> events;
};

}  // namespace physicstest
