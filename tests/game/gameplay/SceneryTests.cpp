/*
 * Plays one level through GameRun and reads its scene objects back, to check how the crowd's arms
 * answer an outcome and which scenery is switched on at each quality level. Every test builds its
 * own run, lets it play for half a second, acts on the GameController or the device, and advances
 * time again before it looks. The crowd tests share leftArm, which turns an onlooker's pose into a
 * direction they can compare.
 */
#include <gtest/gtest.h>

#include "game/gameplay/GameplayScript_Handler.h"
#include "platform/animation/Animation.h"
#include "platform/device/Device.h"
#include "support/GameRun.h"

using testing_support::GameRun;

namespace {

enum class Arms { InTheLap, RaisedWide, ToTheHead };

struct CheerCase {
  const char* name;
  bool posing;
  bool won;
  Arms arms;  // the front row's after the outcome
};

class CrowdCheers : public ::testing::TestWithParam<CheerCase> {};

// Where a onlooker's left arm points, in the onlooker's frame: y 1 straight up, -1 hanging down;
// x > 0 across toward the head, x < 0 out to the side.
platform::Vec3 leftArm(GameRun& run) {
  // The empty check has to come before front(), and the throw below ends the test with a readable
  // message when the row has no figure or the figure has no arm.
  platform::GameObject& row = run.object("Levels/Level4/Scenery/StandEast/Crowd/Row0");
  const platform::GameObject* arm = row.children().empty() ? nullptr : row.children().front()->findChild("LeftArm");
  if (!arm) throw std::runtime_error("no onlooker's arm in the front row");
  // The unrotated arm points straight down, so no rotation gives y = -1, a quarter turn about z
  // gives y = 0 and a half turn gives y = 1.
  return arm->transform().localRotation() * platform::Vec3(0, -1, 0);
}

TEST_P(CrowdCheers, RaiseTheirArmsAtAWinAndTakeTheirHeadsInTheirHandsAtALossOnlyWhereFiguresArePosed) {
  GameRun run(2, {app::parsePreset("SelectedLevel=int:0")});
  // Posing is set before the first frame, so the seated direction and the later one are taken
  // under the same setting.
  run.world().get<platform::Animation>().setPosing(GetParam().posing);
  run.until(0.5);
  const platform::Vec3 seated = leftArm(run);
  EXPECT_LT(seated.y, 0) << "hands in the lap while the level plays";
  run.object("GameController").getComponent<GameplayScript_Handler>()->levelFail_CompleteStatusEvent(GetParam().won);
  run.until(0.9);  // before the outcome's screen covers the view
  const platform::Vec3 arm = leftArm(run);
  switch (GetParam().arms) {
    case Arms::InTheLap: EXPECT_EQ(arm, seated) << "headless runs leave the crowd as placed"; break;
    case Arms::RaisedWide:
      EXPECT_GT(arm.y, 0.5f);
      EXPECT_LT(arm.x, 0);
      break;
    case Arms::ToTheHead:
      EXPECT_GT(arm.y, 0.5f);
      EXPECT_GT(arm.x, 0.2f);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CrowdCheers,
                         ::testing::Values(CheerCase{"Won", true, true, Arms::RaisedWide},
                                           CheerCase{"Lost", true, false, Arms::ToTheHead},
                                           CheerCase{"WonHeadless", false, true, Arms::InTheLap}),
                         [](const auto& c) { return std::string(c.param.name); });

// Only the first outcome reported shows: a failure reported after a win (a crash just past the
// finish) leaves the crowd cheering.
TEST(CrowdCheer, KeepsCheeringWhenAFailureIsReportedAfterAWin) {
  GameRun run(2, {app::parsePreset("SelectedLevel=int:0")});
  run.world().get<platform::Animation>().setPosing(true);
  run.until(0.5);
  auto* game = run.object("GameController").getComponent<GameplayScript_Handler>();
  game->levelFail_CompleteStatusEvent(true);
  // The failure comes 0.1 s after the win, while the crowd is already reacting to it.
  run.until(0.6);
  game->levelFail_CompleteStatusEvent(false);
  run.until(0.9);
  EXPECT_LT(leftArm(run).x, 0) << "arms still raised wide";
  EXPECT_EQ(run.count("sound GameController play audio/crowd_groan.clip.json"), 0);
}

TEST(SceneryDetail, FollowsTheQualityLevel) {
  GameRun run(2, {app::parsePreset("SelectedLevel=int:0")});
  run.until(0.5);
  platform::GameObject& middleRow = run.object("Levels/Level4/Scenery/StandEast/Crowd/Row1");
  platform::GameObject& backRow = run.object("Levels/Level4/Scenery/StandEast/Crowd/Row2");
  platform::GameObject& cars = run.object("Levels/Level4/Scenery/ParkingLot/Cars");
  auto& device = run.world().get<platform::Device>();
  // The last step goes from 4 back down to 1, which shows that the back row is switched off again
  // and not just switched on as quality rises.
  for (int quality : {0, 1, 2, 4, 1}) {
    device.setQualityLevel(quality);
    run.frames(1);
    EXPECT_EQ(middleRow.activeSelf(), quality >= 1) << "quality " << quality;
    EXPECT_EQ(backRow.activeSelf(), quality >= 2) << "quality " << quality;
    EXPECT_EQ(cars.activeSelf(), quality >= 1) << "quality " << quality;
  }
}

}  // namespace
