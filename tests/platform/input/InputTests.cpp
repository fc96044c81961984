/*
 * Drives the platform's Input state by direct calls and checks what it reads back: named keys,
 * virtual keys, axes and one pointer. Held state, axis values and the pointer position outlast a
 * frame, while down and up edges and the pointer's drag sum belong to the current frame and are
 * cleared by beginFrame. The tests therefore play events in and call beginFrame wherever a new
 * frame should start. Changing an unknown name throws; reading one gives false or 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/input/Input.h"

using platform::Input;
using platform::Vec2;

namespace {

// What one key reads as: held, went down, went up.
struct Reading {
  bool held, down, up;
  bool operator==(const Reading&) const = default;
};

Reading key(const Input& in, const char* name) { return {in.held(name), in.wentDown(name), in.wentUp(name)}; }
Reading virtualKey(const Input& in, const char* name) {
  return {in.virtualHeld(name), in.virtualWentDown(name), in.virtualWentUp(name)};
}

TEST(Keys, EdgesLastOneFrameAndHoldingLastsUntilRelease) {
  Input in;
  in.press("Space");
  EXPECT_EQ(key(in, "Space"), (Reading{true, true, false}));
  in.beginFrame();
  EXPECT_EQ(key(in, "Space"), (Reading{true, false, false}));
  in.press("Space");  // still held: no new edge
  EXPECT_EQ(key(in, "Space"), (Reading{true, false, false}));
  in.release("Space");
  EXPECT_EQ(key(in, "Space"), (Reading{false, false, true}));
  in.beginFrame();
  in.release("Space");  // not held: no edge
  EXPECT_EQ(key(in, "Space"), (Reading{false, false, false}));
  EXPECT_EQ(key(in, "A"), (Reading{false, false, false}));
}

// A release drops held but leaves the down edge of the same frame standing, so a tap shorter than
// a frame is still seen by code that polls once a frame.
TEST(Keys, PressAndReleaseInOneFrameBothCount) {
  Input in;
  in.press("Escape");
  in.release("Escape");
  EXPECT_EQ(key(in, "Escape"), (Reading{false, true, true}));

  in.beginFrame();
  in.press("7");
  in.beginFrame();
  // 7 is held from the frame before, so up comes first and down second; the flags keep no order,
  // and all three read true.
  in.release("7");
  in.press("7");
  EXPECT_EQ(key(in, "7"), (Reading{true, true, true}));
}

TEST(Keys, NamesAreTheBackKeyTheNamedKeysLettersAndDigits) {
  for (const char* name : {"Escape", "Space", "Slash", "RightShift", "A", "N", "Z", "0", "2", "9"}) {
    EXPECT_TRUE(Input::isKeyName(name)) << name;
    Input in;
    in.press(name);
    EXPECT_TRUE(in.held(name)) << name;
  }
  for (const char* name : {"", "a", "AA", "Esc", "space", "F1", "-", "Vertical"}) EXPECT_FALSE(Input::isKeyName(name)) << name;
}

TEST(Keys, EachNameHasItsOwnState) {
  Input in;
  in.press("Slash");
  in.press("Z");
  for (const char* name : {"Escape", "Space", "RightShift", "A", "Y", "0", "9"}) EXPECT_FALSE(in.held(name)) << name;
  EXPECT_TRUE(in.held("Slash"));
  EXPECT_TRUE(in.held("Z"));
}

TEST(Keys, UnknownNamesThrowOnChangeAndReadFalse) {
  Input in;
  // The four changing calls share one signature, so a list of member pointers covers them.
  // ADD_FAILURE does not stop the test, so the remaining calls are still tried.
  for (auto change : {&Input::press, &Input::release, &Input::pressVirtual, &Input::releaseVirtual}) {
    try {
      (in.*change)("Enter");
      ADD_FAILURE() << "no error for an unknown key";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("Enter"), std::string::npos) << e.what();
    }
  }
  EXPECT_FALSE(in.held("Enter"));
  EXPECT_FALSE(in.wentDown("Enter"));
  EXPECT_FALSE(in.virtualWentUp("Enter"));
}

TEST(VirtualKeys, FollowTheKeyRulesApartFromTheKeys) {
  Input in;
  in.pressVirtual("2");
  EXPECT_EQ(virtualKey(in, "2"), (Reading{true, true, false}));
  EXPECT_EQ(key(in, "2"), (Reading{false, false, false}));
  in.press("N");
  EXPECT_FALSE(in.virtualHeld("N"));

  in.beginFrame();
  EXPECT_EQ(virtualKey(in, "2"), (Reading{true, false, false}));
  in.releaseVirtual("2");
  in.pressVirtual("Slash");
  in.releaseVirtual("Slash");
  EXPECT_EQ(virtualKey(in, "2"), (Reading{false, false, true}));
  EXPECT_EQ(virtualKey(in, "Slash"), (Reading{false, true, true}));
}

TEST(Axes, ClampToUnitRangeAndHoldTheirValueAcrossFrames) {
  struct Case {
    float set, read;
  };
  // Starting a frame between setting and reading shows that an axis, unlike an edge, is not reset:
  // 2 still reads 1 and -3 reads -1. The expected values are exact in binary, so EXPECT_EQ is
  // enough.
  for (Case c : {Case{0.5f, 0.5f}, Case{-0.25f, -0.25f}, Case{1, 1}, Case{2, 1}, Case{-3, -1}, Case{INFINITY, 1}}) {
    Input in;
    in.setAxis("Vertical", c.set);
    in.beginFrame();
    EXPECT_EQ(in.axis("Vertical"), c.read) << c.set;
    EXPECT_EQ(in.axis("Horizontal"), 0);
  }
}

TEST(Axes, UnknownNamesAndNaNAreRefused) {
  Input in;
  EXPECT_TRUE(Input::isAxisName("Horizontal"));
  EXPECT_FALSE(Input::isAxisName("vertical"));
  EXPECT_THROW(in.setAxis("Jump", 1), std::invalid_argument);
  EXPECT_EQ(in.axis("Jump"), 0);
  // A value is set first so that the refused NaN can be seen to leave it in place.
  in.setAxis("Horizontal", 0.5f);
  EXPECT_THROW(in.setAxis("Horizontal", NAN), std::invalid_argument);
  EXPECT_EQ(in.axis("Horizontal"), 0.5f);
}

TEST(Pointer, EdgesAndPositionFollowDownMoveUp) {
  Input in;
  in.pointerDown({100, 50});
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_TRUE(in.pointerWentDown());
  EXPECT_EQ(in.pointerPosition(), Vec2(100, 50));
  in.beginFrame();
  EXPECT_FALSE(in.pointerWentDown());
  in.pointerUp({120, 60});
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_TRUE(in.pointerWentUp());
  EXPECT_EQ(in.pointerPosition(), Vec2(120, 60));

  in.beginFrame();
  in.pointerDown({5, 5});
  in.pointerUp({5, 5});
  EXPECT_TRUE(in.pointerWentDown());
  EXPECT_TRUE(in.pointerWentUp());
  EXPECT_FALSE(in.pointerHeld());
}

TEST(Pointer, DragAxisSumsThisFramesRightwardMovesWhileHeld) {
  Input in;
  in.pointerMove({50, 0});  // not held
  EXPECT_EQ(in.pointerAxisX(), 0);
  in.pointerDown({100, 0});
  // The press sets the point to measure from, so the way from 50 to 100 adds nothing. Then 130
  // adds 30 and 110 takes 20 back, which leaves 10.
  EXPECT_EQ(in.pointerAxisX(), 0);
  in.pointerMove({130, 40});
  in.pointerMove({110, 40});
  EXPECT_EQ(in.pointerAxisX(), 10);

  in.beginFrame();
  // A new frame clears the sum but keeps the last position: from 110 to 90 is -20, and the release
  // at 95 gives 5 back, so -15.
  EXPECT_EQ(in.pointerAxisX(), 0);
  in.pointerMove({90, 40});
  in.pointerUp({95, 40});  // the move to the release point happens while held
  EXPECT_EQ(in.pointerAxisX(), -15);
  in.pointerMove({300, 40});
  EXPECT_EQ(in.pointerAxisX(), -15);
}

}  // namespace
