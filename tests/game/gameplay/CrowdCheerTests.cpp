/*
 * Plays a level for half a second, reports a win or a loss to the controller and compares how high
 * a spectator's left arm points before and after, with figure posing switched on or off.
 */
#include <gtest/gtest.h>

#include "game/gameplay/GameplayScript_Handler.h"
#include "platform/animation/Animation.h"
#include "support/GameRun.h"

using testing_support::GameRun;

namespace {

struct CheerCase {
  const char* name;
  bool posing;
  bool won;
  bool raised;  // the crowd's arms point up
};

class CrowdCheers : public ::testing::TestWithParam<CheerCase> {};

// How far up a spectator's left arm points: 1 straight up, -1 hanging down.
float armUp(GameRun& run) {
  platform::GameObject& crowd = run.object("Levels/Level4/Scenery/StandEast/Crowd");
  const platform::Transform& arm = crowd.children().front()->findChild("LeftArm")->transform();
  // An unrotated arm hangs along -y and gives -1; a half turn about x carries that vector to +y
  // and gives 1.
  return (arm.localRotation() * platform::Vec3(0, -1, 0)).y;
}

TEST_P(CrowdCheers, RaiseTheirArmsAtAWinOnlyWhereFiguresArePosed) {
  GameRun run(2, {app::parsePreset("SelectedLevel=int:0")});
  run.world().get<platform::Animation>().setPosing(GetParam().posing);
  run.until(0.5);
  const float seated = armUp(run);
  EXPECT_LT(seated, 0) << "hands in the lap while the level plays";
  run.object("GameController").getComponent<GameplayScript_Handler>()->levelFail_CompleteStatusEvent(GetParam().won);
  // The report came at 0.5 s, so this looks 0.4 s later.
  run.until(0.9);  // before the complete screen covers the view
  if (GetParam().raised) {
    EXPECT_GT(armUp(run), 0.5f);
  } else {
    EXPECT_LT(armUp(run), 0);
  }
  if (!GetParam().posing) {
    // Exact equality holds only if nothing turns the arm, so even a slight pose would fail here.
    EXPECT_EQ(armUp(run), seated) << "headless runs leave the crowd as placed";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CrowdCheers,
                         ::testing::Values(CheerCase{"Won", true, true, true}, CheerCase{"Lost", true, false, false},
                                           CheerCase{"WonHeadless", false, true, false}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
