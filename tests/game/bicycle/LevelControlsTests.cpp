/*
 * Tests the components that particular levels add around the bicycle: two reverse buttons, the
 * swapping of button sets and a camera section. None of them is taken from the test scene; each is
 * created in the running world and has its fields wired by hand. Where a component acts as soon as
 * it becomes active, its object is kept inactive until the fields are set. Handlers such as
 * OnRFbtnClick are then called directly, and time is advanced just where a delayed effect is
 * expected.
 */
#include <gtest/gtest.h>

#include "game/bicycle/BicycleButtonHandlings.h"
#include "game/bicycle/BicycleReverseHandlings.h"
#include "game/bicycle/BicycleReverseHandlingsl7.h"
#include "game/bicycle/BikeRun.h"
#include "game/bicycle/Buttoncycle.h"
#include "game/bicycle/TurnPLayercycleonL7.h"
#include "platform/core/Camera.h"

using namespace bike_testing;

namespace {

// A component on a new object that stays inactive until its fields are set.
template <class C>
C& addInactive(BikeRun& run, const char* name) {
  // The order matters: with the object switched off before the component is added, activation
  // comes later, when the test has filled in the fields the component reads.
  platform::GameObject& o = run.world().createObject(name);
  o.setActive(false);
  return o.addComponent<C>();
}

// A reverse button with its two icons, added to the running scene.
template <class Button>
Button& addReverseButton(BikeRun& run) {
  // Works for both button classes because they share the field names. The object is active from
  // the start, so the fields must be set before the next frame runs.
  platform::World& w = run.world();
  auto& button = w.createObject("ReverseButton").addComponent<Button>();
  button.bicyclecontrol = &run.object("rigid_bike");
  button.Img1 = &w.createObject("Img1");
  button.img2 = &w.createObject("img2");
  return button;
}

void ridingAtSpeed(BikeRun& run) {
  run.until(4);
  // A failed ASSERT leaves just this helper; the calling test carries on and reports its own
  // failures too.
  ASSERT_GT(run.bike().bikeSpeed, 8);
}

TEST(ReverseButton, TurnsReverseOnAtSpeedAndHoldsTheBicycleForAFifthOfASecond) {
  BikeRun run(at(0.5, axis("Vertical", 1)));
  ridingAtSpeed(run);
  auto& button = addReverseButton<BicycleReverseHandlings>(run);
  button.OnRFbtnClick();
  EXPECT_TRUE(run.bike().isReverseOn);
  EXPECT_TRUE(run.body().isKinematic);
  EXPECT_TRUE(button.img2->activeSelf());
  EXPECT_FALSE(button.Img1->activeSelf());
  EXPECT_TRUE(run.logged("turning reverse On on btn click"));
  // The hold starts at 4 s and lasts 0.2 s, so 4.18 and 4.22 lie one frame before and one frame
  // after its end.
  run.until(4.18);
  EXPECT_TRUE(run.body().isKinematic);
  run.until(4.22);
  EXPECT_FALSE(run.body().isKinematic);
}

TEST(ReverseButton, TurningItOffCutsTheDriveAndSetsTheBrakePowerToOneHundred) {
  BikeRun run(at(0.5, axis("Vertical", 1)));
  ridingAtSpeed(run);
  auto& button = addReverseButton<BicycleReverseHandlings>(run);
  // Set by hand so that the click finds reverse on and takes the branch that turns it off.
  run.bike().isReverseOn = true;
  button.OnRFbtnClick();
  EXPECT_FALSE(run.bike().isReverseOn);
  // Unlike turning reverse on, this direction does not hold the bicycle.
  EXPECT_FALSE(run.body().isKinematic);
  EXPECT_FLOAT_EQ(run.bike().coll_rearWheel->motorTorque, 0);
  EXPECT_FLOAT_EQ(run.bike().frontBrakePower, 100);
  EXPECT_TRUE(button.Img1->activeSelf());
}

TEST(ReverseButtonOfLevelSeven, TurningItOffHoldsTheBicycleAndKeepsDriveAndBrakePower) {
  BikeRun run(at(0.5, axis("Vertical", 1)));
  ridingAtSpeed(run);
  auto& button = addReverseButton<BicycleReverseHandlingsl7>(run);
  run.bike().isReverseOn = true;
  // Read before the click, since the point is that this button leaves the value alone, where the
  // other one sets it to 100.
  float brakePower = run.bike().frontBrakePower;
  button.OnRFbtnClick();
  EXPECT_FALSE(run.bike().isReverseOn);
  EXPECT_TRUE(run.body().isKinematic);
  EXPECT_FLOAT_EQ(run.bike().frontBrakePower, brakePower);
  // The hold ends as it does for the other button, 0.2 s after the click at 4 s.
  run.until(4.22);
  EXPECT_FALSE(run.body().isKinematic);
}

TEST(ButtonSets, FollowTheStoredPedalFlagsAndTheLevel) {
  // The stored Braked flag drives the reverse button and its dummy; the selected level drives the
  // choice between btn1 and btn2.
  BikeRun run("", 0.02f, 50, {app::parsePreset("SelectedLevel=int:6"), app::parsePreset("Braked=int:1")});
  run.until(0.5);
  platform::World& w = run.world();
  auto& flags = w.createObject("ReverseSwap").addComponent<BicycleButtonHandlings>();
  flags.reversebtn = &w.createObject("reversebtn");
  flags.dummyreverse = &w.createObject("dummyreverse");
  // Starts hidden, so finding it active later proves that the component switched it on.
  flags.reversebtn->setActive(false);
  // This component needs a frame to act, while the button set below reacts to its activation at
  // once.
  run.frames(1);
  EXPECT_TRUE(flags.reversebtn->activeSelf());
  EXPECT_FALSE(flags.dummyreverse->activeSelf());

  auto& sets = addInactive<Buttoncycle>(run, "Sets");
  sets.btn1 = &w.createObject("btn1");
  sets.btn2 = &w.createObject("btn2");
  sets.btn2->setActive(false);
  sets.gameObject().setActive(true);
  EXPECT_TRUE(sets.btn2->activeSelf());
  EXPECT_FALSE(sets.btn1->activeSelf());
}

TEST(CameraSection, InTheRaceLevelLeavingItRestoresTheRiderAndTheFarView) {
  BikeRun run("", 0.02f, 50, {app::parsePreset("SelectedLevel=int:6")});
  run.until(0.5);
  auto& section = addInactive<TurnPLayercycleonL7>(run, "Section");
  section.player = &run.object("rigid_bike/char_anim");
  section.camra = &run.object("CameraRig/BackCamera");
  auto& camera = *run.object("CameraRig/BackCamera").getComponent<platform::Camera>();
  // Entering the section pulls the far plane in to 5; leaving it puts 200 back.
  section.gameObject().setActive(true);
  EXPECT_FLOAT_EQ(camera.farClipPlane, 5);
  // Switched off by hand, so that leaving the section has something to restore.
  run.rider().setEnabled(false);
  section.gameObject().setActive(false);
  EXPECT_TRUE(run.rider().enabled());
  EXPECT_FLOAT_EQ(camera.farClipPlane, 200);
  EXPECT_TRUE(run.logged("Log working on brain camera disable"));
  EXPECT_EQ(run.world().faultCount(), 0);
}

}  // namespace
