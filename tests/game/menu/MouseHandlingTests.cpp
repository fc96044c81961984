/*
 * Locks and hides the cursor in the running menu and checks that a frame later it is free and
 * visible.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "support/GameRun.h"

namespace {

TEST(MouseHandling, KeepsTheCursorFreeAndShownInTheMenu) {
  testing_support::GameRun run(1);
  auto& input = run.world().get<platform::Input>();
  run.frames(1);
  input.setCursor(true, false);
  run.frames(1);
  EXPECT_FALSE(input.cursorLocked());
  EXPECT_TRUE(input.cursorVisible());
}

}  // namespace
