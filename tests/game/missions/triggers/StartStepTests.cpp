/*
 * Checks that three level components show and hide their objects at set delays after their level
 * object is activated, and that Level1 runs its sequence only once. A builder wires the component
 * while its object is inactive, the test activates it and lets the scene run, and the recorded
 * activation events are then compared with the expected timeline as frame numbers.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TriggerScene.h"
#include "game/missions/triggers/Level1.h"
#include "game/missions/triggers/Level10.h"
#include "game/missions/triggers/Level3.h"

using namespace trigger_testing;

namespace {

// A level start: builds its component on an inactive level object, and what it shows or hides
// how many seconds after the level object is activated.
struct StartCase {
  const char* name;
  std::function<GameObject&(TriggerScene&)> build;
  // Seconds become frames at 100 a second, so 3.15 means 315 frames after the start. Entries that
  // share a time may come in any order, since only the frame is compared.
  std::vector<std::pair<std::string, double>> timeline;
};

// The objects begin in the state opposite to their first timeline entry, so each expected event is
// a real change; the other two builders do the same.
GameObject& level1(TriggerScene& s) {
  auto& c = s.dormant<Level1>("Level");
  c.MainCamera = &s.object("MainCamera");
  c.mainController = &s.object("mainController");
  c.P1 = &s.object("P1", false);
  c.P2 = &s.object("P2", false);
  c.allP = &s.object("allP");
  c.cycleControl = &s.object("cycleControl", false);
  c.cS1 = &s.object("cS1");
  c.fadeScreen = &s.object("fadeScreen", false);
  c.pasueButton = &s.object("pasueButton", false);
  return c.gameObject();
}

GameObject& level3(TriggerScene& s) {
  auto& c = s.dormant<Level3>("Level");
  c.cs1 = &s.object("cs1");
  c.maincamera = &s.object("maincamera");
  c.desti = &s.object("desti", false);
  c.objective = &s.object("objective", false);
  return c.gameObject();
}

GameObject& level10(TriggerScene& s) {
  auto& c = s.dormant<Level10>("Level");
  c.MainCamera = &s.object("MainCamera");
  c.objective = &s.object("objective", false);
  c.cs1 = &s.object("cs1", false);
  c.finaldesti = &s.object("finaldesti", false);
  c.playercam = &s.object("playercam");
  return c.gameObject();
}

const StartCase kStarts[] = {
    {"Level1",
     level1,
     {{shown("MainCamera", false), 0},
      {shown("mainController", false), 0},
      {shown("P1", true), 3.15},
      {shown("P2", true), 13.3},
      {shown("fadeScreen", true), 25.3},
      {shown("fadeScreen", false), 26.3},
      {shown("cycleControl", true), 26.3},
      {shown("pasueButton", true), 26.3},
      {shown("cS1", false), 26.3},
      {shown("allP", false), 26.3}}},
    {"Level3",
     level3,
     {{shown("maincamera", false), 0.1},
      {shown("objective", true), 19.1},
      {shown("cs1", false), 19.1},
      {shown("maincamera", true), 19.1},
      {shown("desti", true), 19.1}}},
    {"Level10",
     level10,
     {{shown("MainCamera", false), 0},
      {shown("cs1", true), 0},
      {shown("playercam", false), 0.1},
      {shown("cs1", false), 9.1},
      {shown("objective", true), 9.1},
      {shown("finaldesti", true), 11.1},
      {shown("playercam", true), 11.1}}},
};

TEST(LevelStart, EachStepComesAtItsTimeAfterTheLevelObjectIsActivated) {
  for (const StartCase& c : kStarts) {
    SCOPED_TRACE(c.name);
    TriggerScene scene;
    GameObject& level = c.build(scene);
    scene.seconds(1);
    long start = scene.frame() + 1;  // the component starts in the next frame
    level.setActive(true);
    // Must outlast the latest step of every case, 26.3 s in Level1.
    scene.seconds(30);
    // An event that never came gives -1 from frameOf, so the difference is negative and matches no
    // entry.
    for (const auto& [event, at] : c.timeline) EXPECT_EQ(scene.frameOf(event, start) - start, frames(at)) << event;
    EXPECT_EQ(scene.world.faultCount(), 0);
  }
}

TEST(LevelStart, RunsOnceAlthoughTheLevelObjectIsActivatedAgain) {
  TriggerScene scene;
  GameObject& level = level1(scene);
  level.setActive(true);
  scene.seconds(1);
  level.setActive(false);
  level.setActive(true);
  // A sequence restarted at 1 s would show P1 again at 4.15 s, inside the 5 s run, and raise the
  // count to 2.
  scene.seconds(4);
  EXPECT_EQ(scene.count(shown("mainController", false)), 1);
  EXPECT_EQ(scene.count(shown("P1", true)), 1);
}

}  // namespace
