/*
 * Checks what accompanies the bicycle: the chase camera, the skid sound and marks, and the
 * on-screen joysticks. Camera tests script pedalling and braking and read the field of view at
 * chosen times. The joystick tests send pointer events to the canvas and read the hub, with the
 * keyboard component switched off first because both write to the same hub. Their single script
 * runs through press, drags and release, and each test stops at the moment it is about.
 */
#include <gtest/gtest.h>

#include "game/bicycle/BikeRun.h"
#include "game/bicycle/keyboardControls.h"
#include "game/bicycle/mobileControls.h"
#include "platform/core/Camera.h"
#include "platform/core/Pointer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace bike_testing;

namespace {

float fieldOfView(BikeRun& run) { return run.object("CameraRig/BackCamera").getComponent<platform::Camera>()->fieldOfView; }

TEST(ChaseCamera, PedallingWidensTheViewBrakingNarrowsItAndItDriftsBackToSixty) {
  // Three phases follow each other: pedalling from 1 to 5 s, braking from 5 to 9 s, then neither.
  BikeRun run(at(1, vkey("2", true)) + at(5, vkey("2", false)) + at(5, axis("Vertical", -1)) + at(9, axis("Vertical", 0)));
  run.until(2);
  // One second at 10 degrees a second takes the view from 60 to 70.
  EXPECT_NEAR(fieldOfView(run), 70, 0.3f) << "a net 10 degrees a second";
  run.until(4.9);
  // At that rate a frame of 0.02 s moves the view by 0.2 degrees, so 84.8 is one such step below
  // 85.
  EXPECT_NEAR(fieldOfView(run), 84.8f, 1e-3f) << "hovering just under 85";
  run.until(8.9);
  EXPECT_NEAR(fieldOfView(run), 50.2f, 1e-3f);
  run.until(12);
  // The drift back moves in steps too, so the view may rest up to one step of 0.2 away from 60.
  EXPECT_NEAR(fieldOfView(run), 60, 0.2f + 1e-3f);
}

TEST(ChaseCamera, FollowsFromBehindAndAbove) {
  BikeRun run;
  run.until(3);
  const platform::Transform& cam = run.object("CameraRig/BackCamera").transform();
  const platform::Transform& bike = run.object("rigid_bike").transform();
  platform::Vec3 offset = bike.position() - cam.position();
  EXPECT_NEAR(glm::length(platform::Vec2(offset.x, offset.z)), 3, 1e-3f);
  // With a level distance of 3, more than 2.9 along the bicycle's forward direction leaves hardly
  // any sideways offset and puts the camera behind, not in front.
  EXPECT_GT(glm::dot(offset, bike.forward()), 2.9f);
  EXPECT_NEAR(cam.position().y, bike.position().y + 1, 0.05f);
  EXPECT_NEAR(cam.eulerAngles().x, 10, 1e-3f);
  EXPECT_FALSE(run.object("CameraRig/AroundCamera").activeSelf());
}

TEST(SkidSoundAndMarks, StandingStillThereAreNoneWhateverTheBrakes) {
  // Key X holds the rear brake and the negative axis brakes as well.
  BikeRun run(at(1, vkey("X", true)) + at(1, axis("Vertical", -1)));
  run.until(3);
  // The rear wheel has already lost its sideways grip, so silence here comes from standing still
  // and not from a brake that failed to act.
  ASSERT_LT(run.bike().coll_rearWheel->sidewaysFriction.stiffness, 0.5f);
  EXPECT_EQ(run.count("sound rigid_bike play"), 0);
  EXPECT_EQ(run.world().find("skidMark(Clone)"), nullptr);
}

// The right stick's background spans x 940..1240, y 40..340 of the 1280 × 720 screen, its pivot at
// the bottom right; the left one spans x 40..340, y 10..310.
class Joystick : public ::testing::Test {
protected:
  // Both sticks have a radius of 150, with centres at (1090, 190) and (190, 160). The press at
  // (1165, 265) is 75 right and 75 up, giving 0.5 on both axes; the drag to (265, 85) gives 0.5
  // and -0.5 on the left stick.
  Joystick()
      : run(at(1, pointer("down", 1165, 265)) + at(1.1, pointer("drag", 265, 85)) + at(1.2, pointer("drag", 265, 200)) +
            at(1.3, pointer("drag", 600, 160)) + at(1.4, pointer("up", 600, 160)) + at(1.5, pointer("down", 1000, 450)) +
            at(1.6, pointer("up", 30, 700))) {
    // Stops before the first scripted event at 1 s, so the keyboard is already off when the
    // pointer goes down.
    run.until(0.5);
    // The keyboard would overwrite the hub every frame.
    run.object("gameScenario").getComponent<keyboardControls>()->setEnabled(false);
  }
  platform::Vec2 knob() {
    return run.object("Canvas/CycleControls/Stick/Knob").getComponent<platform::RectTransform>()->anchoredPosition;
  }
  BikeRun run;
};

TEST_F(Joystick, ThePressOnTheStickSteersAndPedals) {
  run.until(1);
  EXPECT_NEAR(run.hub().Horizontal, 0.5f, 1e-5f);
  EXPECT_NEAR(run.hub().Vertical, 0.5f, 1e-5f);
  // The knob moves by the input times the radius: 0.5 * 150 = 75 pixels.
  EXPECT_NEAR(knob().x, 75, 1e-3f);
  EXPECT_NEAR(knob().y, 75, 1e-3f);
}

TEST_F(Joystick, APressInTheFrameItIsFirstShownReachesTheHub) {
  // Shown in the frame of the press, it meets the press before its start.
  auto& shownNow = run.object("Canvas").addComponent<mobileControls>();
  // The two images are assigned by hand and the handler is called directly, with no frame in
  // between, so the hub must be found without help from the component's start.
  shownNow.bgImgJoyRight = run.object("Canvas/CycleControls/Stick").getComponent<platform::Image>();
  shownNow.bgImgJoyLeft = run.object("Canvas/CycleControls/StickLeft").getComponent<platform::Image>();
  platform::PointerEvent press;
  press.position = {1165, 265};
  shownNow.onPointerDown(press);
  EXPECT_NEAR(run.hub().Horizontal, 0.5f, 1e-5f);
  EXPECT_NEAR(run.hub().Vertical, 0.5f, 1e-5f);
}

TEST_F(Joystick, TheLeftHalfShiftsWeightOnlyNearTheBottomAndLeavesTheRightStick) {
  run.until(1.1);
  EXPECT_NEAR(run.hub().HorizontalMassShift, 0.5f, 1e-5f);
  EXPECT_NEAR(run.hub().VerticalMassShift, -0.5f, 1e-5f);
  EXPECT_NEAR(run.hub().Vertical, 0.5f, 1e-5f) << "a drag on the left half leaves the right stick";
  // The drag to y = 200 would give about 0.27 if it counted; the hub keeps the -0.5 of the drag
  // before.
  run.until(1.2);
  EXPECT_NEAR(run.hub().VerticalMassShift, -0.5f, 1e-5f) << "170 pixels up or more is ignored";
  run.until(1.3);
  // At x = 600 the pointer is 410 pixels right of the centre, or 2.73 radii, before the cut.
  platform::Vec3 left = run.object("Canvas/CycleControls").getComponent<mobileControls>()->inputVectorLeft;
  EXPECT_NEAR(glm::length(left), 1, 1e-5f) << "past the edge the vector is cut to length 1";
}

TEST_F(Joystick, ReleasingAnywhereClearsTheWholeHub) {
  // The release at (600, 160) lies on neither stick, yet it has to clear both.
  run.until(1.4);
  const controlHub& hub = run.hub();
  EXPECT_EQ(hub.Vertical, 0);
  EXPECT_EQ(hub.Horizontal, 0);
  EXPECT_EQ(hub.VerticalMassShift, 0);
  EXPECT_EQ(hub.HorizontalMassShift, 0);
  EXPECT_EQ(knob(), platform::Vec2(0, 0));
  run.until(1.5);
  EXPECT_TRUE(hub.rearBrakeOn) << "Button_X";
  // The button was pressed at (1000, 450) and is released far away at (30, 700), which must still
  // let go of the brake.
  run.until(1.6);
  EXPECT_FALSE(hub.rearBrakeOn);
}

}  // namespace
