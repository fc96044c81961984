/*
 * Checks that dragging turns a previewed model about the world's vertical axis and that the
 * turning stops on release. The script moves the pointer, while the test itself calls the model's
 * press and release handlers.
 */
#include <gtest/gtest.h>

#include "game/bicycle/BikeRun.h"
#include "game/menu/RotateChar.h"
#include "platform/core/Pointer.h"

using namespace bike_testing;

namespace {

TEST(RotateChar, ADragToTheRightTurnsTheModelByANegativeAngleAboutWorldUp) {
  BikeRun run(at(1, pointer("down", 100, 600)) + at(1.02, pointer("drag", 140, 600)) +
              at(1.04, pointer("drag", 120, 600)) + at(1.1, pointer("drag", 180, 600)));
  platform::GameObject& model = run.world().createObject("Preview");
  model.transform().setPosition({2, 0, 5});
  // The forward pitch of 10 tells the axes apart: a turn about the model's own tilted axis would
  // not leave it at 10.
  model.transform().setEulerAngles({10, 0, 0});
  auto& rotate = model.addComponent<RotateChar>();
  // Half a degree for each pixel: 40 pixels right give -20, read as 340, and 20 pixels back give
  // +10, so 350.
  rotate.speed = 0.5f;
  run.until(1);
  rotate.onPointerDown({});  // the press the scene's picking hands to the model
  run.until(1.02);
  EXPECT_NEAR(model.transform().eulerAngles().y, 340, 1e-3f);
  EXPECT_NEAR(model.transform().eulerAngles().x, 10, 1e-3f) << "about the world's vertical, not the model's";
  run.until(1.04);
  EXPECT_NEAR(model.transform().eulerAngles().y, 350, 1e-3f);
  EXPECT_EQ(model.transform().position(), platform::Vec3(2, 0, 5));
  // Comes before the drag to x = 180, whose 60 pixels would otherwise turn the model by another
  // -30 degrees.
  rotate.onPointerUp({});
  run.until(1.1);
  EXPECT_NEAR(model.transform().eulerAngles().y, 350, 1e-3f) << "released: no more turning";
}

}  // namespace
