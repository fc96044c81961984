#include <gtest/gtest.h>

#include <cmath>

#include "AnimationFixture.h"
#include "platform/animation/TravelSpin.h"

using namespace animation_testing;

namespace {

// A bicycle heading along +x (yawed 90 degrees) with a wheel on it, drawn as a disc turned on its
// side, and a spin on the wheel; posing is off until a test turns it on.
class TravelSpinTest : public AnimationTest {
protected:
  TravelSpinTest() {
    bike.transform().setLocalEulerAngles({0, 90, 0});
    spin.mover = &bike;
    spin.radius = 0.5f;
    world.frame();
  }

  // Moves the bicycle by `step` (world space) each frame for `frames` frames.
  void ride(Vec3 step, int frames) {
    for (int i = 0; i < frames; ++i) {
      bike.transform().setPosition(bike.transform().position() + step);
      world.frame();
    }
  }
  // Radians between the wheel's rotation and its rest rotation turned by `radians` about +x.
  float offBy(float radians) const {
    const Quat want = rest * glm::angleAxis(radians, Vec3(1, 0, 0));
    return glm::angle(glm::inverse(want) * wheel.transform().localRotation());
  }

  // The wheel turned to its rest rotation before the spin wakes.
  GameObject& restingWheel() {
    GameObject& w = world.createObject("Wheel", &bike);
    w.transform().setLocalRotation(rest);
    return w;
  }

  const Quat rest = quatFromEuler({0, 0, 90});
  GameObject& bike = world.createObject("Bike");
  GameObject& wheel = restingWheel();
  TravelSpin& spin = wheel.addComponent<TravelSpin>();
};

TEST_F(TravelSpinTest, TurnsByTheTravelAlongTheMoversHeadingOverTheRadiusTimesTheRatio) {
  animation.setPosing(true);
  world.frame();  // the first posed frame takes the bicycle's place
  struct Case {
    const char* what;
    float ratio;
    Vec3 step;  // a frame's travel, world space
    float turn;  // radians after 10 frames
  } cases[] = {
      {"a wheel rolling forward", 1, {0.1f, 0, 0}, 2},
      {"a wheel rolling backward", 1, {-0.1f, 0, 0}, -2},
      {"a crank geared to it", 0.25f, {0.1f, 0, 0}, 0.5f},
      {"a pedal staying level", -0.25f, {0.1f, 0, 0}, -0.5f},
      {"a wheel pushed sideways", 1, {0, 0, 0.1f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    spin.ratio = c.ratio;
    const auto before = static_cast<float>(spin.angle());
    ride(c.step, 10);
    EXPECT_NEAR(spin.angle(), before + c.turn, 1e-4);
    EXPECT_LT(offBy(before + c.turn), 1e-3f);
  }
  EXPECT_EQ(world.faultCount(), 0);
}

TEST_F(TravelSpinTest, StandsStillWhilePosingIsOffAndDoesNotJumpWhenItComesOn) {
  ride({0.1f, 0, 0}, 10);
  EXPECT_EQ(spin.angle(), 0);
  EXPECT_LT(offBy(0), 1e-6f);

  animation.setPosing(true);
  world.frame();
  EXPECT_LT(offBy(0), 1e-6f) << "the travel before posing came on";
  ride({0.1f, 0, 0}, 5);
  EXPECT_LT(offBy(1), 1e-3f);
}

TEST_F(TravelSpinTest, AMissingMoverOrARadiusNotAboveZeroIsAFaultOfTheSpin) {
  animation.setPosing(true);
  spin.radius = 0;
  world.frame();
  EXPECT_TRUE(trace.has("fault Bike/Wheel TravelSpin radius: must be above 0")) << trace.lines.back();
  spin.radius = 0.5f;
  spin.mover = nullptr;
  world.frame();
  EXPECT_TRUE(trace.has("fault Bike/Wheel TravelSpin mover: empty reference")) << trace.lines.back();
  EXPECT_LT(offBy(0), 1e-6f);
}

}  // namespace
