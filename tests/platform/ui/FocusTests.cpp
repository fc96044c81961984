/*
 * Checks which button holds the focus as arrow moves, presses and changes to the buttons go by.
 * The fixture puts a Focus into the world and lays out one canvas; the tests drive it with move,
 * pressDown and pressUp and read the answer through focusedName. No frame is run in between, so a
 * change has to show the next time the focus is asked.
 */
#include <gmock/gmock.h>

#include "UiWorld.h"
#include "platform/ui/Focus.h"

using namespace uitest;
using platform::FocusDirection;
using platform::GameObject;

namespace {

// A 1280 x 720 screen with five 100 x 60 buttons: "Middle" at the centre, "Top" above it, "Low"
// below it and a little left, "East" to its right and "Corner" far up and right.
class FocusNavigation : public UiWorld {
public:
  FocusNavigation() {
    GameObject& c = canvas("Canvas");
    button(c, "Middle", {590, 330, 100, 60});
    button(c, "Top", {590, 500, 100, 60});
    button(c, "Low", {540, 120, 100, 60});
    button(c, "East", {900, 330, 100, 60});
    button(c, "Corner", {1100, 620, 100, 60});
  }

  std::string focusedName() const {
    const GameObject* o = focus.focused();
    return o ? o->name() : "";
  }

  // Member initialisers run before the constructor body, so the Focus is in place before the first
  // button is made. The world owns it; this is a reference.
  platform::Focus& focus = world.provide(std::make_unique<platform::Focus>(world));
};

TEST_F(FocusNavigation, TheButtonNearestTheCentreHoldsTheFocusAtFirst) {
  EXPECT_EQ(focusedName(), "Middle");
  ASSERT_TRUE(focus.focusedRect());
  EXPECT_FLOAT_EQ(focus.focusedRect()->x, 590);
  EXPECT_FLOAT_EQ(focus.focusedRect()->width, 100);
}

TEST_F(FocusNavigation, AnArrowMovesToTheNearestButtonThatWay) {
  struct Step {
    FocusDirection way;
    const char* to;
    const char* why;
  };
  // The steps form one walk, each starting where the last ended, so their order matters. Between
  // centres, East to Corner is 200 across and 290 up, within 45 degrees, while East to Top is 310
  // across and 170 up, outside it.
  const Step steps[] = {
      {FocusDirection::Up, "Top", "straight above"},
      {FocusDirection::Down, "Middle", "the nearer of the two below"},
      {FocusDirection::Down, "Low", "a little off the line still counts"},
      {FocusDirection::Up, "Middle", "back"},
      {FocusDirection::Right, "East", "the nearer of the two that way"},
      {FocusDirection::Up, "Corner", "within 45 degrees beats Top, which is not"},
      {FocusDirection::Right, "Corner", "nothing lies right of the corner: the focus stays"},
      {FocusDirection::Down, "East", "within 45 degrees below"},
      {FocusDirection::Left, "Middle", "straight left"},
      {FocusDirection::Left, "Low", "with none within 45 degrees, anything on that side"},
  };
  for (const Step& s : steps) {
    focus.move(s.way);
    EXPECT_EQ(focusedName(), s.to) << s.why;
  }
}

TEST_F(FocusNavigation, EnterPressesTheFocusedButtonAsAFingerWould) {
  focus.move(FocusDirection::Up);
  focus.pressDown();
  EXPECT_TRUE(clicks.empty()) << "a finger's press clicks on release";
  focus.pressUp();
  EXPECT_THAT(clicks, testing::ElementsAre("Top"));
  EXPECT_FALSE(input().pointerHeld()) << "the pointer is not used";
}

TEST_F(FocusNavigation, OnlyButtonsATapCouldClickTakeTheFocus) {
  focus.move(FocusDirection::Up);
  world.findPath("Canvas/Top")->getComponent<platform::Button>()->interactable = false;
  EXPECT_EQ(focusedName(), "Middle") << "a button that cannot be clicked gives the focus up";

  GameObject& dialog = canvas("Dialog", 5);
  panel(dialog, "Cover", {0, 0, 1280, 720});
  button(dialog, "Ok", {590, 240, 100, 60});
  EXPECT_EQ(focusedName(), "Ok") << "the buttons under a full-screen dialog are covered";
  focus.move(FocusDirection::Up);
  EXPECT_EQ(focusedName(), "Ok") << "the covered ones cannot be reached";

  dialog.setActive(false);
  world.findPath("Canvas/Middle")->setActive(false);
  world.findPath("Canvas/Top")->getComponent<platform::Button>()->interactable = true;
  // Top's centre is 170 from the middle of the screen and Low's about 216, so Top wins.
  EXPECT_EQ(focusedName(), "Top");
}

}  // namespace
