#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/kit/PathFollower.h"
#include "platform/kit/WaypointPath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/GameRun.h"

namespace racetest {

using platform::GameObject;
using platform::Vec3;

constexpr int kFps = 60;
constexpr float kLine = 20;  // z of the finish line; the lanes run along z from 0 to 60

inline long frames(double seconds) { return std::lround(seconds * kFps); }

// The shipped gameplay scene at a stored level, with its controller as gsh, and a race course built
// under the object "Race": racers in lanes along x, a finish volume across every lane at z = 20, and
// the banners, overlays and podium that a finish line switches.
class RaceCourse {
public:
  explicit RaceCourse(int level) : run(2, {app::parsePreset("SelectedLevel=int:" + std::to_string(level))}) {
    run.until(0.5);
    root = &run.world().createObject("Race");
  }

  GameObject& make(const std::string& name, bool active = true, GameObject* parent = nullptr) {
    GameObject& o = run.world().createObject(name, parent ? parent : root);
    o.setActive(active);
    return o;
  }
  // A podium place with its own position and turn.
  GameObject& place(const std::string& name, const Vec3& at, float yaw) {
    GameObject& o = make(name);
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, yaw, 0});
    return o;
  }
  // A trigger volume across every lane at the line.
  GameObject& volume(const std::string& name, float z = kLine) {
    GameObject& o = make(name);
    o.transform().setPosition({0, 0, z});
    auto& box = o.addComponent<platform::BoxCollider>();
    box.isTrigger = true;
    box.size = {40, 4, 1};
    return o;
  }
  // A finish line with every field it switches set to an object of the course.
  template <class Line>
  Line& finishLine() {
    auto& line = volume("Finish").addComponent<Line>();
    line.dummyP1 = make("DummyP1");
    line.dummyP2 = make("DummyP2");
    line.dummyP3 = make("DummyP3");
    line.control = make("Controls");
    line.camera = make("Camera", false);
    line.otherthings = make("Podium", false);
    line.green = make("Green", false);
    line.red = make("Red", false);
    line.winner = make("Winner", false);
    line.losser = make("Losser", false);
    line.spwanone = place("Place1", {1, 2, 3}, 10).transform();
    line.spwan2 = place("Place2", {4, 1, 3}, 20).transform();
    line.spwan3 = place("Place3", {-2, 0.5f, 3}, 30).transform();
    return line;
  }

  // An opponent tagged "opp" in lane `lane`, running along z at `speed` from 0 to 60 once started,
  // with its animation controller on itself or, for `figureChild`, on its first child.
  GameObject& opponent(int lane, float speed, bool kinematic = true, bool figureChild = false) {
    GameObject& o = racer("Opp" + std::to_string(lane), "opp", lane, kinematic);
    auto& follower = o.addComponent<platform::PathFollower>();
    auto path = std::make_shared<platform::WaypointPath>();
    path->points = {o.transform().position(), o.transform().position() + Vec3{0, 0, 60}};
    follower.path = path;
    follower.speed = speed;
    follower.setEnabled(false);
    animated(figureChild ? make("Figure", true, &o) : o);
    return o;
  }
  // The player's figure, tagged "Player", waiting at the start of lane -1 until it crosses.
  GameObject& player() { return racer("Runner", "Player", -1, true); }
  void start(GameObject& opponent) { follower(opponent).setEnabled(true); }
  // Puts the player on the line; the volume meets it in the next physics step.
  void cross(GameObject& player) { player.transform().setPosition({player.transform().position().x, 0, kLine}); }

  static platform::PathFollower& follower(const GameObject& o) { return *o.getComponent<platform::PathFollower>(); }
  static platform::Animator& animator(const GameObject& o) { return *o.getComponent<platform::Animator>(); }
  static platform::Rigidbody& body(const GameObject& o) { return *o.getComponent<platform::Rigidbody>(); }
  static float z(const GameObject& o) { return o.transform().position().z; }

  long frame() { return static_cast<long>(run.world().time().currentFrame()); }
  // Frames from `from` to the first `event` in frame `from` or later, or -1.
  long after(long from, const std::string& event) const {
    for (auto& l : run.lines()) {
      long at = std::stol(l.substr(0, l.find(' ')));
      if (at >= from && testing_support::TraceLog::event(l) == event) return at - from;
    }
    return -1;
  }
  // The events starting with `prefix` in frame `from` or later.
  int count(long from, const std::string& prefix) const {
    int n = 0;
    for (auto& l : run.lines())
      if (std::stol(l.substr(0, l.find(' '))) >= from && testing_support::TraceLog::event(l).rfind(prefix, 0) == 0) ++n;
    return n;
  }
  int faults() const { return run.count("fault"); }

  testing_support::GameRun run;
  GameObject* root = nullptr;

private:
  GameObject& racer(const std::string& name, const std::string& tag, int lane, bool kinematic) {
    GameObject& o = make(name);
    o.setTag(tag);
    o.transform().setPosition({3.0f * static_cast<float>(lane), 0, 0});
    o.addComponent<platform::BoxCollider>();
    auto& b = o.addComponent<platform::Rigidbody>();
    b.isKinematic = kinematic;
    b.useGravity = false;
    return o;
  }
  static void animated(GameObject& figure) {
    auto controller = std::make_shared<platform::AnimatorController>();
    platform::AnimatorLayer base;
    base.name = "Base";
    for (const char* state : {"run", "raceEnd", "swimidel", "idel"}) base.states.push_back({state, 1, true});
    controller->layers.push_back(base);
    figure.addComponent<platform::Animator>().setController(controller);
  }
};

inline ::testing::AssertionResult sameWorldPose(const GameObject& figure, const GameObject& place) {
  Vec3 p = figure.transform().position(), q = place.transform().position();
  Vec3 a = figure.transform().eulerAngles(), b = place.transform().eulerAngles();
  if (glm::length(p - q) < 1e-4f && glm::length(a - b) < 1e-3f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << figure.name() << " is not on " << place.name();
}

}  // namespace racetest
