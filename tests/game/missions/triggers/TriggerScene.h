#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/kit/PathFollower.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "support/TempDir.h"

namespace trigger_testing {

using namespace platform;

constexpr int kFps = 100;

inline long frames(double seconds) { return std::lround(seconds * kFps); }

// A figure's states and a straight 50 m lane for the followers.
constexpr const char* kFigureController = R"({
  "layers": [{"name": "Base", "default": "idle", "states": [
    {"name": "idle", "length": 1, "loop": true}, {"name": "hello", "length": 2}, {"name": "jump", "length": 1},
    {"name": "swim", "length": 1, "loop": true}, {"name": "run", "length": 1, "loop": true}]}]
})";
constexpr const char* kLane = R"({"points": [[0, 0, 0], [0, 0, 50]]})";

// A world at 100 frames a second with physics and animation, recording the frame of every
// activation and animation state it traces. Frame 0 has run.
class TriggerScene {
public:
  struct Event {
    long frame;
    std::string what;  // "<kind> <details>"
  };

  TriggerScene() {
    app::registerAllTypes(Registry::global());
    dir.write("animators/figure.controller.json", kFigureController);
    dir.write("paths/lane.path.json", kLane);
    world.setFps(kFps);
    world.setAssetRoot(dir.path());
    world.trace().setUiEvents(true);
    world.trace().setSink([this](const std::string& line) { record(line); });
    world.frame();
  }

  // A plain object at the root, active or not.
  GameObject& object(const std::string& name, bool active = true) {
    GameObject& o = world.createObject(name);
    o.setActive(active);
    return o;
  }
  // A component on a new object that becomes active only when `start` is called on it.
  template <class C>
  C& dormant(const std::string& name) {
    return object(name, false).addComponent<C>();
  }
  // A race figure: kinematic body, solid box, animator and a disabled follower on the lane.
  GameObject& figure(const std::string& name, const Vec3& at) {
    GameObject& o = object(name, false);
    o.setTag("opp");
    o.transform().setPosition(at);
    o.addComponent<Rigidbody>().isKinematic = true;
    o.addComponent<BoxCollider>();
    o.addComponent<Animator>().setController(world.assets().load<AnimatorController>("animators/figure.controller.json"));
    auto& follower = o.addComponent<PathFollower>();
    follower.path = world.assets().load<WaypointPath>("paths/lane.path.json");
    follower.setEnabled(false);
    o.setActive(true);
    return o;
  }
  // A static trigger volume, 2 m wide.
  GameObject& volume(const std::string& name, const std::string& tag = "Untagged", const Vec3& at = {0, 0, 0}) {
    GameObject& o = object(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    auto& box = o.addComponent<BoxCollider>();
    box.size = {2, 2, 2};
    box.isTrigger = true;
    return o;
  }
  // A kinematic walker with a solid box, far from every volume.
  GameObject& walker(const std::string& name, const std::string& tag) {
    GameObject& o = object(name, false);
    o.setTag(tag);
    o.transform().setPosition(kAway);
    o.addComponent<Rigidbody>().isKinematic = true;
    o.addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    o.setActive(true);
    return o;
  }
  // Moves the walker to `at` and runs the frames its contacts take to arrive.
  void walkTo(GameObject& walker, const Vec3& at) {
    walker.transform().setPosition(at);
    world.runFrames(3);
  }
  void walkAway(GameObject& walker) { walkTo(walker, kAway); }

  void seconds(double s) { world.runFrames(static_cast<int>(frames(s))); }
  long frame() const { return static_cast<long>(world.time().frameCount()); }
  // Runs frames until frame `at` has run.
  void runTo(long at) { world.runFrames(static_cast<int>(at - frame())); }
  // The frame of the first `what` at or after `from`, or -1.
  long frameOf(const std::string& what, long from = 0) const {
    for (const Event& e : events)
      if (e.frame >= from && e.what == what) return e.frame;
    return -1;
  }
  // The number of events from `from` on that begin with `prefix`.
  int count(const std::string& prefix, long from = 0) const {
    int n = 0;
    for (const Event& e : events) n += e.frame >= from && e.what.rfind(prefix, 0) == 0;
    return n;
  }

  inline static const Vec3 kAway{0, 0, -40};

  testing_support::TempDir dir;
  World world;
  Physics& physics = world.provide(std::make_unique<Physics>(world));
  Animation& animation = world.provide(std::make_unique<Animation>(world));
  std::vector<Event> events;

private:
  void record(const std::string& line) {
    std::istringstream in(line);
    long frame = 0;
    std::string scaled, real;
    in >> frame >> scaled >> real;
    std::string what;
    std::getline(in >> std::ws, what);
    events.push_back({frame, what});
  }
};

inline std::string shown(const std::string& path, bool on) { return "active " + path + (on ? " true" : " false"); }
inline std::string playing(const std::string& path, const std::string& state) { return "anim " + path + " 0 " + state; }

}  // namespace trigger_testing
