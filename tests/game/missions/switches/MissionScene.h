/*
 * Gives mission tests a throwaway world: the constructor registers the game's types, points the
 * world at a temporary folder and provides stored progress there. open() then writes two scene
 * files and opens the first, after which a test steps frames, looks objects up by path and counts
 * the faults in the trace. open() has to come before the lookups, because they search the opened
 * scene.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Runner.h"
#include "game/GameTypes.h"
#include "game/shell/SavedProgress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "support/TempDir.h"
#include "support/TraceLog.h"

namespace mission_test {

// A world at 50 frames a second with the game's types and stored progress, running a scene given
// as the JSON text of its objects. Scene 1 is empty: loading it unloads the scene under test.
class MissionScene : public ::testing::Test {
public:
  static constexpr float kFrame = 0.02f;

  MissionScene() {
    app::registerAllTypes(platform::Registry::global());
    // Has to agree with kFrame: 1 / 50 is 0.02 seconds.
    world.setFps(50);
    world.setAssetRoot(dir.path());
    world.provide(platform::PrefsStore::open(dir.path() / "profile", [](const std::string&) {}));
    installGameServices(world);
  }

  void open(const std::string& objects) {
    dir.write("scenes/test.json", R"({"name": "Test", "objects": )" + objects + "}");
    dir.write("scenes/empty.json", R"({"name": "Empty", "objects": []})");
    world.setBuildList({{"Test", "scenes/test.json"}, {"Empty", "scenes/empty.json"}});
    world.openScene(0);
    ASSERT_EQ(world.activeSceneName(), "Test") << ::testing::PrintToString(trace.lines);
  }
  void unload() {
    world.loadScene(1);
    world.frame();
  }
  // Rounds to the nearest whole frame, so 5 seconds give 250 frames even if the float division
  // lands just below 250; plain truncation could then lose one.
  void seconds(float s) { world.runFrames(static_cast<int>(s / kFrame + 0.5f)); }

  platform::GameObject& object(const std::string& path) {
    platform::GameObject* o = world.findPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  bool shown(const std::string& path) { return object(path).activeSelf(); }
  template <class T>
  T& component(const std::string& path) {
    T* c = object(path).getComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + path);
    return *c;
  }
  SavedProgress& progress() { return SavedProgress::of(world); }
  int faults() const { return static_cast<int>(trace.matching("fault").size()); }

  // Members are destroyed in reverse order, so the trace goes before the world it watches, and the
  // folder outlives both.
  testing_support::TempDir dir;
  platform::World world;
  testing_support::TraceLog trace{world, true};
};

}  // namespace mission_test
