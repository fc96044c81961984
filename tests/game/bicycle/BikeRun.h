/*
 * Gives the bicycle tests a running scene and a small language for scripting its input. The free
 * functions build text: axis, vkey and pointer each make the inside of one action, and at() wraps
 * it with a time into a complete line, so scripts are joined with +. BikeRun hands the script to a
 * GameRun, sets the frame rate and the physics step, and then offers shortcuts to the scene's
 * components. Tests alternate between advancing time with frames or until and reading or changing
 * the scene.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/bicycle/bicycle_code.h"
#include "game/bicycle/biker_logic_animator.h"
#include "game/bicycle/controlHub.h"
#include "game/bicycle/pedalControls.h"
#include "platform/physics/Rigidbody.h"
#include "support/GameRun.h"

namespace bike_testing {

using testing_support::GameRun;

// One line of an input script: {"at":..., ...the rest...}.
inline std::string at(double seconds, const std::string& action) {
  // The closing newline lets calls be chained: at(1, a) + at(2, b) is a script of two lines.
  return "{\"at\":" + std::to_string(seconds) + "," + action + "}\n";
}
inline std::string axis(const char* name, float value) {
  return fmt::format(R"("axis":"{}","value":{})", name, std::to_string(value));
}
inline std::string vkey(const char* key, bool press) {
  // The key name goes in unescaped, so it must not contain quotes or backslashes.
  return std::string("\"vkey\":\"") + key + "\",\"action\":\"" + (press ? "press" : "release") + "\"";
}
inline std::string pointer(const char* phase, float x, float y) {
  return std::string("\"pointer\":\"") + phase + "\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y);
}

// The bicycle test scene on a fresh profile. By default 50 frames a second with one 0.02 s physics
// step in each, so a hub value written in one frame is read by exactly one step.
class BikeRun {
public:
  // Presets hold stored values such as SelectedLevel=int:6 that the scene should find from its
  // beginning.
  explicit BikeRun(const std::string& input = "", float fixedStep = 0.02f, double fps = 50,
                   std::vector<app::Preset> presets = {})
      : run(std::make_unique<GameRun>(0, std::move(presets), input, "scenes/tests/Bicycle.json")) {
    run->world().setFps(fps);
    run->world().time().setFixedDelta(fixedStep);
  }

  platform::World& world() { return run->world(); }
  platform::GameObject& object(const std::string& path) { return run->object(path); }
  // These shortcuts look the component up on each call and dereference it at once, so the object
  // must exist under that path and carry the component.
  bicycle_code& bike() { return *object("rigid_bike").getComponent<bicycle_code>(); }
  platform::Rigidbody& body() { return *object("rigid_bike").getComponent<platform::Rigidbody>(); }
  controlHub& hub() { return *object("gameScenario").getComponent<controlHub>(); }
  biker_logic_animator& rider() { return *object("rigid_bike/char_anim").getComponent<biker_logic_animator>(); }
  platform::Animator& animator() { return *object("rigid_bike/char_anim").getComponent<platform::Animator>(); }
  pedalControls& pedals() { return *object("rigid_bike/bicycle_pedals").getComponent<pedalControls>(); }
  // Roll and pitch are raw Euler angles; tilt() turns a reading such as 350 into 10 degrees from
  // upright.
  float roll() { return object("rigid_bike").transform().localEulerAngles().z; }
  float pitch() { return object("rigid_bike").transform().localEulerAngles().x; }
  // Degrees away from upright, either way.
  static float tilt(float euler) { return euler > 180 ? 360 - euler : euler; }

  void frames(int n) { run->frames(n); }
  void until(double seconds) { run->until(seconds); }
  // Log lines are recorded with "log " in front, which is added here so that callers pass just the
  // message.
  bool logged(const std::string& text) const { return run->count("log " + text) > 0; }
  int count(const std::string& prefix) const { return run->count(prefix); }

  // Public so that tests can reach what has no shortcut, such as frameOf.
  std::unique_ptr<GameRun> run;
};

}  // namespace bike_testing
