#include <gtest/gtest.h>

#include "game/gameplay/GameplayScript_Handler.h"
#include "platform/animation/Animation.h"
#include "platform/device/Device.h"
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

// How far up a onlooker's left arm points: 1 straight up, -1 hanging down.
float armUp(GameRun& run) {
  platform::GameObject& row = run.object("Levels/Level4/Scenery/StandEast/Crowd/Row0");
  const platform::GameObject* arm = row.children().empty() ? nullptr : row.children().front()->findChild("LeftArm");
  if (!arm) throw std::runtime_error("no onlooker's arm in the front row");
  return (arm->transform().localRotation() * platform::Vec3(0, -1, 0)).y;
}

TEST_P(CrowdCheers, RaiseTheirArmsAtAWinOnlyWhereFiguresArePosed) {
  GameRun run(2, {app::parsePreset("SelectedLevel=int:0")});
  run.world().get<platform::Animation>().setPosing(GetParam().posing);
  run.until(0.5);
  const float seated = armUp(run);
  EXPECT_LT(seated, 0) << "hands in the lap while the level plays";
  run.object("GameController").getComponent<GameplayScript_Handler>()->levelFail_CompleteStatusEvent(GetParam().won);
  run.until(0.9);  // before the complete screen covers the view
  if (GetParam().raised) {
    EXPECT_GT(armUp(run), 0.5f);
  } else {
    EXPECT_LT(armUp(run), 0);
  }
  if (!GetParam().posing) {
    EXPECT_EQ(armUp(run), seated) << "headless runs leave the crowd as placed";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CrowdCheers,
                         ::testing::Values(CheerCase{"Won", true, true, true}, CheerCase{"Lost", true, false, false},
                                           CheerCase{"WonHeadless", false, true, false}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(SceneryDetail, FollowsTheQualityLevel) {
  GameRun run(2, {app::parsePreset("SelectedLevel=int:0")});
  run.until(0.5);
  platform::GameObject& middleRow = run.object("Levels/Level4/Scenery/StandEast/Crowd/Row1");
  platform::GameObject& backRow = run.object("Levels/Level4/Scenery/StandEast/Crowd/Row2");
  platform::GameObject& cars = run.object("Levels/Level4/Scenery/ParkingLot/Cars");
  auto& device = run.world().get<platform::Device>();
  for (int quality : {0, 1, 2, 4, 1}) {
    device.setQualityLevel(quality);
    run.frames(1);
    EXPECT_EQ(middleRow.activeSelf(), quality >= 1) << "quality " << quality;
    EXPECT_EQ(backRow.activeSelf(), quality >= 2) << "quality " << quality;
    EXPECT_EQ(cars.activeSelf(), quality >= 1) << "quality " << quality;
  }
}

}  // namespace
