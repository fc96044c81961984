// The bicycles of the bicycle race (level index 6) as drawn: the player's front wheel turns at the
// rate its wheel collider rolls, and the two riders' wheels roll with their travel while their
// cranks keep time with their legs.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/TravelSpin.h"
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

// One race rider's drawn bicycle, and what it has done since the riding began: the metres its
// bicycle travelled, the radians its front wheel and crank turned, the pedalling cycles its legs
// played.
class RiderBike {
public:
  RiderBike(testing_support::GameRun& run, const std::string& path)
      : bike(run.object(path).transform()),
        wheel(run.object(path + "/FrontWheel")),
        wheelSpin(*wheel.getComponent<platform::TravelSpin>()),
        crankSpin(*run.object(path + "/pedals").getComponent<platform::TravelSpin>()),
        leftPedal(run.object(path + "/pedals/pedal_left").transform()),
        legs(*run.object(path + "/Rider").getComponent<platform::Animator>()) {
    take();
  }

  // Adds the frame's travel and turns; each frame's turn is under half a turn.
  void follow() {
    const platform::Vec3 from = at_;
    const double wheelFrom = wheel_, crankFrom = crank_, legsFrom = legs_;
    take();
    travelled += glm::distance(at_, from);
    wheelTurned += std::remainder(wheel_ - wheelFrom, 2 * std::numbers::pi);
    crankTurned += std::remainder(crank_ - crankFrom, 2 * std::numbers::pi);
    cycles += legs_ - legsFrom;
  }

  const platform::Transform& bike;
  const platform::GameObject& wheel;
  const platform::TravelSpin& wheelSpin;
  const platform::TravelSpin& crankSpin;
  const platform::Transform& leftPedal;
  const platform::Animator& legs;
  double travelled = 0, wheelTurned = 0, crankTurned = 0, cycles = 0;

private:
  void take() {
    at_ = bike.position();
    wheel_ = wheelSpin.angle();
    crank_ = crankSpin.angle();
    legs_ = legs.playback(0).played;
  }
  platform::Vec3 at_;
  double wheel_ = 0, crank_ = 0, legs_ = 0;
};

// Drawing only: the race plays to the same trace with the riders' bicycles turning as without.
TEST(WheelSpin, TheRidersWheelsRollWithTheirTravelAndTheirCranksKeepTimeWithTheirLegs) {
  const std::string input = R"({"at":19,"tap":"Canvas/ObjectiveDialog/OkButton"})" "\n";
  std::vector<std::string> unposed;
  {
    auto plain = playLevel(6, input);  // one run at a time: the game's lasting services are one a process
    plain->until(kGo + 4);
    unposed = plain->lines();
  }
  auto run = playLevel(6, input);
  run->world().get<platform::Animation>().setPosing(true);
  run->until(kGo + 1);  // the riders are off
  RiderBike riders[] = {{*run, "Levels/Level7/cRaceAiPlayer1"}, {*run, "Levels/Level7/cRaceAiPlayer2"}};
  while (run->world().time().realtime() < kGo + 4) {
    run->frames(1);
    for (RiderBike& r : riders) r.follow();
  }
  EXPECT_EQ(run->lines(), unposed);
  for (const RiderBike& r : riders) {
    SCOPED_TRACE(r.bike.gameObject().name());
    EXPECT_EQ(r.wheelSpin.mover.get(), &r.bike.gameObject());
    // A sphere is 1 m across: the lens's height is the wheel's diameter.
    EXPECT_NEAR(r.wheelSpin.radius, r.wheel.transform().lossyScale().y / 2, 1e-3);
    ASSERT_EQ(r.legs.currentState(), "race");
    EXPECT_GT(r.travelled, 15) << "riding at race speed";
    EXPECT_NEAR(r.wheelTurned * r.wheelSpin.radius, r.travelled, 0.01 * r.travelled);
    EXPECT_NEAR(r.crankTurned / (2 * std::numbers::pi), r.cycles, 0.01 * r.cycles)
        << "a turn of the crank for each pedalling cycle";
    // The clip starts with the left foot up, where the left pedal rests, and the crank keeps in step.
    EXPECT_GT(r.leftPedal.localPosition().y, 0);
    EXPECT_NEAR(std::remainder(r.crankSpin.angle() / (2 * std::numbers::pi) - r.legs.playback(0).played, 1), 0, 0.02);
  }
}

}  // namespace
