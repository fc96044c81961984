// The bicycle race's bicycle (level index 6) ridden straight off the start: its drawn front wheel
// turns at the rate its wheel collider rolls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/WheelCollider.h"
#include "support/GameRun.h"

using testing_support::playLevel;

namespace {

constexpr const char* kWheel = "Levels/Level7/rigid_bike/coll_front_wheel";
constexpr double kGo = 29;  // the start light is green and the controls are shown by then

// Degrees of `q`'s turn about its own +x, the wheel's axle: the twist part of the rotation.
double turnAboutX(const platform::Quat& q) { return glm::degrees(2 * std::atan2(double(q.x), double(q.w))); }

TEST(WheelSpin, TheDrawnFrontWheelTurnsAtTheWheelCollidersRpm) {
  auto run = playLevel(6, R"({"at":19,"tap":"Canvas/ObjectiveDialog/OkButton"})" "\n" +
                              std::string(R"({"at":29,"axis":"Vertical","value":1})") + "\n");
  run->until(kGo + 2);  // under way, at about 2 m/s
  const platform::WheelCollider& collider = *run->object(kWheel).getComponent<platform::WheelCollider>();
  const platform::Transform& drawn = run->object(std::string(kWheel) + "/wheel_front").transform();

  // Over three seconds of riding, the drawn wheel's turn against the turn the collider's rpm makes
  // in the physics time that passed, frame by frame (a frame's turn is far below half a turn).
  double drawnTurn = 0, rolledTurn = 0, minRpm = 1e9;
  platform::Quat before = drawn.localRotation();
  double physicsTime = run->world().time().fixedTime();
  while (run->world().time().realtime() < kGo + 5) {
    run->frames(1);
    const platform::Quat now = drawn.localRotation();
    double turn = turnAboutX(glm::inverse(before) * now);
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    drawnTurn += turn;
    const double stepped = run->world().time().fixedTime() - physicsTime;
    rolledTurn += collider.rpm() / 60.0 * 360.0 * stepped;
    minRpm = std::min(minRpm, double(collider.rpm()));
    before = now;
    physicsTime = run->world().time().fixedTime();
  }
  EXPECT_GT(minRpm, 60) << "the bicycle rides forward all the while";
  EXPECT_NEAR(drawnTurn, rolledTurn, 0.02 * rolledTurn) << "rolled " << rolledTurn / 360 << " turns";
}

}  // namespace
