/*
 * Drives an on-screen button and stick with simulated pointer events and checks what reaches the
 * input state. The fixture lays both controls on a canvas at known pixel positions. Pointer calls
 * on the UI take effect at once, so results are read without running a frame. Lifting the finger,
 * hiding the button or disabling the stick must each let go of what was held.
 */
#include <gmock/gmock.h>

#include "KitWorld.h"
#include "platform/kit/TouchButton.h"
#include "platform/kit/TouchStick.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

using namespace kittest;

namespace {

// A canvas on a 1280 x 720 screen with a jump button at (1000, 100) 100 x 100 and a stick whose
// 200 x 200 rectangle is centred on (200, 200), with a knob inside it.
class TouchControls : public KitWorld {
public:
  TouchControls() {
    canvas.addComponent<Canvas>();
    canvas.addComponent<RectTransform>();
    jump.key = "Space";
    stick.knob = &world.createObject("Knob", &stick.gameObject()).addComponent<RectTransform>();
  }

  GameObject& area(const std::string& name, Vec2 corner, Vec2 size) {
    GameObject& o = world.createObject(name, &canvas);
    auto& r = o.addComponent<RectTransform>();
    // With anchors and pivot at 0, anchoredPosition is the rectangle's lower left corner, measured
    // from the canvas's own.
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = corner;
    r.sizeDelta = size;
    o.addComponent<Image>();
    return o;
  }

  Ui& ui = world.provide(std::make_unique<Ui>(world));
  // Must be declared before the two controls: members are initialised in this order, and area()
  // makes each control a child of the canvas.
  GameObject& canvas = world.createObject("Canvas");
  TouchButton& jump = area("Jump", {1000, 100}, {100, 100}).addComponent<TouchButton>();
  TouchStick& stick = area("Stick", {100, 100}, {200, 200}).addComponent<TouchStick>();
};

TEST_F(TouchControls, AButtonHoldsItsVirtualKeyWhilePressed) {
  ui.pointerDown({1050, 150});
  EXPECT_TRUE(input.virtualHeld("Space"));
  EXPECT_FALSE(input.held("Space")) << "the keyboard key is apart";
  ui.pointerDrag({700, 400});
  EXPECT_TRUE(input.virtualHeld("Space")) << "a finger sliding off keeps it";
  ui.pointerUp({700, 400});
  EXPECT_FALSE(input.virtualHeld("Space"));

  // No pointerUp follows, so hiding the button is what has to release the key.
  ui.pointerDown({1050, 150});
  jump.gameObject().setActive(false);
  EXPECT_FALSE(input.virtualHeld("Space")) << "a hidden button lets its key go";
  EXPECT_FALSE(jump.pressed());

  jump.gameObject().setActive(true);
  // Pressed on the input directly, not through the button, and still released when the button is
  // hidden.
  input.pressVirtual("Space");
  jump.gameObject().setActive(false);
  EXPECT_FALSE(input.virtualHeld("Space")) << "also when another finger held it";
}

TEST_F(TouchControls, AStickSetsTheAxesByTheFingersOffsetFromItsCentre) {
  struct Case {
    Vec2 finger;
    Vec2 axes;
  };
  ui.pointerDown({200, 200});
  EXPECT_EQ(stick.deflection(), Vec2(0, 0));
  // 80 pixels from the centre is full deflection: 40 gives 0.5, and (-20, 60) gives (-0.25, 0.75).
  // Longer offsets are cut to length 1 with their direction kept, so (200, 200) becomes 0.707 on
  // both axes.
  for (Case c : {Case{{240, 200}, {0.5f, 0}}, Case{{200, 120}, {0, -1}}, Case{{200, 0}, {0, -1}},
                 Case{{400, 400}, {0.70710678f, 0.70710678f}}, Case{{180, 260}, {-0.25f, 0.75f}}}) {
    ui.pointerDrag(c.finger);
    EXPECT_NEAR(input.axis("Horizontal"), c.axes.x, 1e-5f) << c.finger.x << ", " << c.finger.y;
    EXPECT_NEAR(input.axis("Vertical"), c.axes.y, 1e-5f) << c.finger.x << ", " << c.finger.y;
  }
  // The knob sits at the last finger's offset in pixels, (180, 260) minus the centre (200, 200).
  EXPECT_NEAR(stick.knob->anchoredPosition.x, -20, 1e-3f);
  EXPECT_NEAR(stick.knob->anchoredPosition.y, 60, 1e-3f);

  ui.pointerUp({180, 260});
  EXPECT_EQ(input.axis("Horizontal"), 0);
  EXPECT_EQ(input.axis("Vertical"), 0);
  EXPECT_EQ(stick.knob->anchoredPosition, Vec2(0, 0));

  // 60 pixels to the right, so the horizontal axis is deflected when the stick is switched off.
  ui.pointerDown({260, 200});
  stick.setEnabled(false);
  EXPECT_EQ(input.axis("Horizontal"), 0) << "a stick switched off lets go";
  EXPECT_EQ(world.faultCount(), 0);
}

}  // namespace
