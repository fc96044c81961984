/*
 * Checks small components that switch other objects on or off when their host object is activated
 * or deactivated. The parameterised cases build a scene from JSON, set the stored progress, toggle
 * the host and compare the states of A, B and C as a string such as "011". A second set unloads
 * the scene to see which switches raise a fault once their target is destroyed. The remaining
 * tests cover a destroyed target, the time scale, a canvas and the rotators, each in a scene of
 * its own.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "MissionScene.h"
#include "game/missions/switches/CubeRotation1.h"
#include "platform/core/Camera.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"

using mission_test::MissionScene;

namespace {

// Three switchable objects A, B and C beside a host that starts inactive and carries `component`.
std::string hostScene(const std::string& component, const std::string& initial) {
  // Needs at least three characters in `initial`: "101" makes A and C active and B inactive. The
  // component text is pasted into a JSON array as it stands, so it must be a complete JSON object.
  auto flag = [&](std::size_t i) { return initial[i] == '1' ? "true" : "false"; };
  return std::string(R"([{"name": "A", "active": )") + flag(0) + R"(}, {"name": "B", "active": )" + flag(1) +
         R"(}, {"name": "C", "active": )" + flag(2) + R"(}, {"name": "Host", "active": false, "components": [)" +
         component + "]}]";
}

// A switch on the host, the stored level and javelin flag, the states of A, B and C ('1' shown) at
// the start, after the host is activated and after it is deactivated again.
struct Switching {
  // Also becomes the test's suffix through the naming lambda below, so it must be unique in the
  // table and hold only characters that GoogleTest accepts in names.
  const char* name;
  const char* component;
  int level;
  int btnPressed;
  const char* initial;
  const char* enabled;
  const char* disabled;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failing case would be printed as raw bytes.
void PrintTo(const Switching& s, std::ostream* os) { *os << s.name; }

class Switches : public MissionScene, public ::testing::WithParamInterface<Switching> {};

TEST_P(Switches, ReactToTheHostBeingActivatedAndDeactivated) {
  const Switching& s = GetParam();
  open(hostScene(s.component, s.initial));
  // Progress is written while the host is still inactive, so a switch that depends on the level or
  // the flag finds these values when it is activated.
  progress().setSelectedLevel(s.level);
  progress().setBtnPressed(s.btnPressed);
  // Spells the states in the same A, B, C order as the table's strings, so one comparison also
  // catches a change to an object that the switch should leave alone.
  auto states = [&] {
    return std::string() + (shown("A") ? '1' : '0') + (shown("B") ? '1' : '0') + (shown("C") ? '1' : '0');
  };
  object("Host").setActive(true);
  EXPECT_EQ(states(), s.enabled) << "after activation";
  object("Host").setActive(false);
  EXPECT_EQ(states(), s.disabled) << "after deactivation";
  EXPECT_EQ(faults(), 0) << ::testing::PrintToString(trace.matching("fault"));
}

// The three strings of a row show when its switch acts. level7End goes 111, 011, 011: it hides A
// on activation and leaves it hidden. Level1Startcutscene goes 111, 011, 111: deactivation brings
// A back. turnonnewcam goes 101, 101, 011: it acts on deactivation alone, swapping A and B.
// Progress matters to OffUIL3: with level 2 and flag 0 it hides A and B and later shows both,
// while flag 1 or level 3 leaves 101 as it was. Rows with an empty list expect no change and no
// fault.
INSTANTIATE_TEST_SUITE_P(
    EachSwitch, Switches,
    ::testing::Values(
        Switching{"Activatecutsce", R"({"type": "Activatecutsce", "fields": {"cutscene": "A"}})", 0, 0, "000", "100",
                  "100"},
        Switching{"CameraHandlerForwinCutscenes",
                  R"({"type": "CameraHandlerForwinCutscenes", "fields": {"WincutScenelevel2": "B", "level2Ecamera": "A"}})",
                  0, 0, "111", "011", "011"},
        Switching{"Level5wincutscene",
                  R"({"type": "Level5wincutscene", "fields": {"WincutScenelevel2": "C", "level2Ecamera": "A", "TPC": "B"}})",
                  0, 0, "111", "001", "001"},
        Switching{"LEVEL2HANDLER", R"({"type": "LEVEL2HANDLER", "fields": {"dAI1": "A", "dAI2": "B"}})", 0, 0, "111",
                  "001", "001"},
        Switching{"l66lastviewhandling", R"({"type": "l66lastviewhandling", "fields": {"player": "A", "enemy": "B"}})",
                  0, 0, "111", "001", "001"},
        Switching{"Level1Startcutscene", R"({"type": "Level1Startcutscene", "fields": {"cameraslevel1start": "A"}})",
                  0, 0, "111", "011", "111"},
        Switching{"level6afterstart", R"({"type": "level6afterstart", "fields": {"cameraslevel6start": "A"}})", 0, 0,
                  "111", "011", "111"},
        Switching{"level7afterstart", R"({"type": "level7afterstart", "fields": {"cameraslevel7start": "A"}})", 0, 0,
                  "111", "011", "111"},
        Switching{"maincaml7turnoff", R"({"type": "maincaml7turnoff", "fields": {"_maincam": "A"}})", 0, 0, "111",
                  "011", "111"},
        Switching{"level22ndcameraTPH", R"({"type": "level22ndcameraTPH", "fields": {"cameraslevel7start": "A"}})", 0,
                  0, "111", "011", "011"},
        Switching{"level7End", R"({"type": "level7End", "fields": {"cameraslevel7start": "A"}})", 0, 0, "111", "011",
                  "011"},
        Switching{"OnEnableoffOthercameras", R"({"type": "OnEnableoffOthercameras", "fields": {"Cameras": ["A", "B"]}})",
                  0, 0, "111", "001", "001"},
        Switching{"OnEnableoffOthercamerasEmpty", R"({"type": "OnEnableoffOthercameras", "fields": {"Cameras": []}})", 0,
                  0, "101", "101", "101"},
        Switching{"completehandlingcolors", R"({"type": "completehandlingcolors", "fields": {"obj": ["B", "C"]}})", 0, 0,
                  "111", "100", "100"},
        Switching{"completehandlingcolorsEmpty", R"({"type": "completehandlingcolors", "fields": {"obj": []}})", 0, 0,
                  "011", "011", "011"},
        Switching{"TurnoffPauseBtn", R"({"type": "TurnoffPauseBtn", "fields": {"Pbtn": "A"}})", 0, 0, "111", "011",
                  "011"},
        Switching{"OnOffOnEnableDisable", R"({"type": "OnOffOnEnableDisable", "fields": {"winnerText": "A"}})", 0, 0,
                  "011", "111", "011"},
        Switching{"turncutsceneoff", R"({"type": "turncutsceneoff", "fields": {"cutscene": "A"}})", 0, 0, "111", "011",
                  "011"},
        Switching{"turncutscenecamoff", R"({"type": "turncutscenecamoff", "fields": {"_cutscenecam": "A"}})", 0, 0,
                  "111", "111", "011"},
        Switching{"turnonothercam", R"({"type": "turnonothercam", "fields": {"othercam": "A"}})", 0, 0, "011", "011",
                  "111"},
        Switching{"turnonnewcam", R"({"type": "turnonnewcam", "fields": {"c1": "A", "c2": "B"}})", 0, 0, "101", "101",
                  "011"},
        Switching{"OffUIL3BeforeTheThrow", R"({"type": "OffUIL3", "fields": {"Uil3": "A", "buttonui": "B"}})", 2, 0,
                  "111", "001", "111"},
        Switching{"OffUIL3AfterTheThrow", R"({"type": "OffUIL3", "fields": {"Uil3": "A", "buttonui": "B"}})", 2, 1,
                  "101", "101", "101"},
        Switching{"OffUIL3AtAnotherLevel", R"({"type": "OffUIL3", "fields": {"Uil3": "A", "buttonui": "B"}})", 3, 0,
                  "101", "101", "101"},
        Switching{"Onl3uibtnAtTheJavelinLevel", R"({"type": "Onl3uibtn", "fields": {"Uil3": "A"}})", 2, 1, "011",
                  "011", "111"},
        Switching{"Onl3uibtnAtAnotherLevel", R"({"type": "Onl3uibtn", "fields": {"Uil3": "A"}})", 1, 0, "011", "011",
                  "011"}),
    [](const auto& param) { return std::string(param.param.name); });

// A fixture without a parameter, for the tests that need a scene of their own instead of a table
// row.
class SwitchScene : public MissionScene {};

// Each switch's target is the first root, so a scene unload destroys it before the switch's
// object is deactivated.
struct Unloading {
  const char* name;
  const char* component;
  // The number of faults expected in the whole trace, from the opening of the scene until after
  // the unload.
  int faults;
};
void PrintTo(const Unloading& u, std::ostream* os) { *os << u.name; }

class DuringUnload : public MissionScene, public ::testing::WithParamInterface<Unloading> {};

// The host is active from the start here, so the unload itself deactivates it, after Target has
// been destroyed. A switch that touches Target at that moment either swallows the error, giving 0
// faults, or lets it through, giving 1. In both cases the scene change must still complete and no
// "error" line may appear.
TEST_P(DuringUnload, OnlyTheSwitchesThatIgnoreErrorsStaySilent) {
  const Unloading& u = GetParam();
  open(std::string(R"([{"name": "Target"}, {"name": "Host", "components": [)") + u.component + "]}]");
  world.frame();
  unload();
  EXPECT_EQ(world.activeSceneName(), "Empty");
  EXPECT_EQ(faults(), u.faults) << ::testing::PrintToString(trace.matching("fault"));
  EXPECT_FALSE(trace.has("error"));
}

// All four switches act on their target when deactivated, which is what makes the destroyed target
// matter. Level1Startcutscene shows its camera again at that point and is the one row that expects
// a fault.
INSTANTIATE_TEST_SUITE_P(
    Switches, DuringUnload,
    ::testing::Values(
        Unloading{"OnOffOnEnableDisable", R"({"type": "OnOffOnEnableDisable", "fields": {"winnerText": "Target"}})", 0},
        Unloading{"turncutscenecamoff", R"({"type": "turncutscenecamoff", "fields": {"_cutscenecam": "Target"}})", 0},
        Unloading{"turnonothercam", R"({"type": "turnonothercam", "fields": {"othercam": "Target"}})", 0},
        Unloading{"Level1Startcutscene",
                  R"({"type": "Level1Startcutscene", "fields": {"cameraslevel1start": "Target"}})", 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SwitchScene, TurningTheCutsceneOffIgnoresADestroyedCutscene) {
  open(R"([{"name": "Cutscene"}, {"name": "Host", "active": false, "components": [
    {"type": "turncutsceneoff", "fields": {"cutscene": "Cutscene"}}]}])");
  // The host still refers to the cutscene by its field. The frame that follows lets the
  // destruction take effect before the host is activated, so the switch meets a reference whose
  // object is gone.
  world.destroy(object("Cutscene"));
  world.frame();
  object("Host").setActive(true);
  EXPECT_EQ(faults(), 0);
}

TEST_F(SwitchScene, HidingTheFreezeRestoresNormalSpeedWhateverPausedTheGame) {
  open(R"([{"name": "Freeze", "active": false, "components": [{"type": "testtimescale"}]}])");
  object("Freeze").setActive(true);
  EXPECT_EQ(world.time().timeScale(), 0.0f);
  world.time().setTimeScale(0.01f);  // the pause screen opened meanwhile
  // The scale is now 0.01 and no longer the 0 that the freeze had set. A component that reset the
  // scale only on finding its own 0 would leave the game at 0.01; this one is expected to write 1
  // regardless.
  object("Freeze").setActive(false);
  EXPECT_EQ(world.time().timeScale(), 1.0f);
}

TEST_F(SwitchScene, TheGunsShowWithTheCanvasAsAnOverlayOnTheSelectionCamera) {
  open(R"([{"name": "Guns", "active": false}, {"name": "SelectionCamera", "components": [{"type": "Camera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenCamera"}}]},
    {"name": "Host", "active": false, "components": [
      {"type": "OnEnableDisable", "fields": {"Guns": "Guns", "canvas": "Canvas", "SelectionCamera": "SelectionCamera"}}]}])");
  auto& canvas = component<platform::Canvas>("Canvas");
  object("Host").setActive(true);
  EXPECT_TRUE(shown("Guns"));
  EXPECT_EQ(canvas.renderMode, platform::CanvasRenderMode::ScreenOverlay);
  // The camera is compared by address, so it must be the very component on the SelectionCamera
  // object and not merely an equal one.
  EXPECT_EQ(canvas.camera.get(), &component<platform::Camera>("SelectionCamera"));
  // Moves the mode away from the overlay on purpose. Otherwise the last check would pass even if
  // deactivation did nothing to the canvas, since activation had already set the overlay.
  canvas.renderMode = platform::CanvasRenderMode::World;
  object("Host").setActive(false);
  EXPECT_FALSE(shown("Guns"));
  EXPECT_EQ(canvas.renderMode, platform::CanvasRenderMode::ScreenOverlay);
}

TEST_F(SwitchScene, TwoRotatorsTurnTheDisplayObjectAtFourDegreesASecond) {
  open(R"([{"name": "Display", "components": [{"type": "CubeRotation1"}]},
    {"name": "Spin1", "components": [{"type": "CubeRotation"}]},
    {"name": "Spin2", "components": [{"type": "CubeRotation", "fields": {"degreesPerSecond": 10}}]}])");
  world.frame();
  auto yaw = [&](const char* path) { return object(path).transform().eulerAngles().y; };
  // The starting angles and the log count are taken after one frame has run, so whatever that
  // frame turned or logged stays out of the differences below.
  float display = yaw("Display"), spin1 = yaw("Spin1"), spin2 = yaw("Spin2");
  std::size_t logged = trace.matching("log Instacing").size();
  seconds(5);
  // Two rotators over 250 frames make 500 calls, and 20 degrees over 500 calls is 0.04 degrees a
  // call on average. Over 5 seconds that is 4 degrees a second. The tolerance absorbs the rounding
  // that builds up over so many small float steps.
  EXPECT_NEAR(yaw("Display") - display, 20, 1e-2);
  // Spin1 sets no speed, so this pins the default at 20 degrees a second: 100 over 5 seconds.
  // Spin2 overrides it with 10 and turns 50.
  EXPECT_NEAR(yaw("Spin1") - spin1, 100, 1e-2);
  EXPECT_NEAR(yaw("Spin2") - spin2, 50, 1e-2);
  EXPECT_EQ(trace.matching("log Instacing").size() - logged, 2u * 250) << "each rotator's call logs, every frame";
  EXPECT_EQ(CubeRotation1::instance.get(), &component<CubeRotation1>("Display"));
}

}  // namespace
