/*
 * Checks which object receives a pointer at a given point and what then happens to the press. The
 * first half asks hitAt about stacking, hidden objects, canvas order and canvases that are off.
 * The second half, built on Pressing, sends pointerDown, pointerDrag and pointerUp through the Ui
 * and compares the order of logged hooks and the buttons clicked. The receiver is chosen at the
 * press; later drags and the release follow it, or go to the fallback if nothing took the press.
 */
#include <stdexcept>

#include "UiWorld.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace platform;
using uitest::PointerLog;

namespace {

class Routing : public uitest::UiWorld {};

// Back (0..400) holds Inner (100..200); Front (150..300), a later sibling of Back, overlaps
// both. All are 100 high from y 0.
struct Stack {
  GameObject& back;
  GameObject& inner;
  GameObject& front;
};

// Puts one Stack on a canvas of its own; stack can be called again to build the same layout
// elsewhere.
class Stacked : public Routing {
protected:
  Stacked() : root(canvas("Canvas")), s{stack(root)} {}
  Stack stack(GameObject& parent) {
    GameObject& back = panel(parent, "Back", {0, 0, 400, 100});
    // Inner's position is relative to Back, which starts at x 0, so the numbers are also screen
    // coordinates.
    GameObject& inner = panel(back, "Inner", {100, 0, 100, 100});
    GameObject& front = panel(parent, "Front", {150, 0, 150, 100});
    return {back, inner, front};
  }
  // root must stay declared before s: members are initialised in this order, and s is built from
  // root.
  GameObject& root;
  Stack s;
};

TEST_F(Stacked, ChildrenLieAboveParentsAndLaterSiblingsAboveEarlierOnes) {
  EXPECT_EQ(hitAt(50, 50), &s.back);
  EXPECT_EQ(hitAt(120, 50), &s.inner);
  EXPECT_EQ(hitAt(160, 50), &s.front);  // over Inner, a child of the earlier sibling
  EXPECT_EQ(hitAt(350, 50), &s.back);
  EXPECT_EQ(hitAt(350, 150), nullptr);
  EXPECT_EQ(hitAt(400, 50), nullptr);  // right edge is outside
}

// Each case hides Front in one way, and the hit at (160, 50) should then fall through to Inner,
// which lies right below it there.
TEST_F(Stacked, OnlyActiveEnabledUnscaledRaycastTargetsReceive) {
  struct Case {
    const char* name;
    void (*hide)(GameObject& front);
  };
  const Case cases[] = {
      {"inactive", [](GameObject& f) { f.setActive(false); }},
      {"not a raycast target", [](GameObject& f) { f.getComponent<Image>()->raycastTarget = false; }},
      {"image disabled", [](GameObject& f) { f.getComponent<Image>()->setEnabled(false); }},
      {"scaled to zero", [](GameObject& f) { f.transform().setLocalScale({0, 0, 1}); }},
      {"scaled flat", [](GameObject& f) { f.transform().setLocalScale({1, 0, 1}); }},
      {"no rectangle", [](GameObject& f) { f.world().destroy(*f.getComponent<RectTransform>()); }},
  };
  // The fixture's own stack covers the same points, so it is switched off to leave the stack of
  // the current case alone on screen.
  root.setActive(false);
  for (const Case& c : cases) {
    GameObject& own = canvas(c.name);
    Stack t = stack(own);
    c.hide(t.front);
    world.frame();  // carries out destroys
    EXPECT_EQ(hitAt(160, 50), &t.inner) << c.name;
    // Otherwise this case's stack would still be there to receive the hit meant for the next one.
    own.setActive(false);
  }
}

TEST_F(Stacked, ControlsAndRaycastTextReceiveWithoutAnImage) {
  s.front.getComponent<Image>()->raycastTarget = false;
  auto& text = s.front.addComponent<Text>();
  // Text does not receive by default; raycastTarget has to be set.
  EXPECT_EQ(hitAt(160, 50), &s.inner);
  text.raycastTarget = true;
  EXPECT_EQ(hitAt(160, 50), &s.front);
  text.raycastTarget = false;
  auto& slider = s.front.addComponent<Slider>();
  EXPECT_EQ(hitAt(160, 50), &s.front);
  // With the slider disabled and both raycast flags off, the button alone can explain the next
  // hit.
  slider.setEnabled(false);
  s.front.addComponent<Button>();
  EXPECT_EQ(hitAt(160, 50), &s.front);
}

// Sorting order is compared before depth, so OnHigh beats even a child panel on Low. Once both
// orders are 0, Low wins because it was created later, and its Child lies on top at (10, 10).
TEST_F(Routing, HigherSortingOrderWinsThenTheLaterCanvas) {
  GameObject& high = canvas("High", 5);
  GameObject& low = canvas("Low", 0);
  GameObject& onHigh = panel(high, "OnHigh", {0, 0, 100, 100});
  GameObject& onLow = panel(low, "OnLow", {0, 0, 100, 100});
  GameObject& lowChild = panel(onLow, "Child", {0, 0, 50, 50});
  EXPECT_EQ(hitAt(10, 10), &onHigh);
  EXPECT_EQ(hitAt(70, 70), &onHigh);

  high.getComponent<Canvas>()->sortingOrder = 0;
  EXPECT_EQ(hitAt(10, 10), &lowChild);

  GameObject& nested = world.createObject("Nested", &onHigh);  // a canvas inside a canvas has its own order
  // Order 1 lifts OnNested above Low's panels, although the canvas around it has order 0 and lies
  // below them.
  nested.addComponent<Canvas>().sortingOrder = 1;
  GameObject& onNested = panel(nested, "OnNested", {60, 60, 10, 10});
  EXPECT_EQ(hitAt(65, 65), &onNested);
  EXPECT_EQ(hitAt(10, 10), &lowChild);
}

TEST_F(Routing, NothingOffACanvasOrUnderADisabledCanvasReceives) {
  GameObject& loose = world.createObject("Loose");
  // With default fields the rectangle fills the screen, so the missing canvas is what keeps the
  // hit away.
  loose.addComponent<RectTransform>();
  loose.addComponent<Image>();
  EXPECT_EQ(hitAt(10, 10), nullptr);

  GameObject& root = canvas("Canvas");
  GameObject& p = panel(root, "Panel", {0, 0, 100, 100});
  EXPECT_EQ(hitAt(10, 10), &p);
  root.getComponent<Canvas>()->setEnabled(false);
  EXPECT_EQ(hitAt(10, 10), nullptr);
}

TEST_F(Routing, ObjectsKeptAcrossLoadsReceiveToo) {
  GameObject& kept = canvas("Kept", 1);
  GameObject& p = panel(kept, "Panel", {0, 0, 100, 100});
  panel(canvas("Scene"), "Below", {0, 0, 100, 100});
  world.keepAcrossLoads(kept);
  EXPECT_EQ(hitAt(10, 10), &p);
}

// A button with an image and a raycast text label inside it, and a plain panel beside it.
class Pressing : public Routing {
protected:
  // The label fills the button, so a press on Play reaches Label first. The members are built in
  // declaration order, each from earlier ones, and events exists by the time the loggers get it.
  // Root has a logger too, which shows that events do not travel up to the canvas.
  Pressing()
      : root(canvas("Canvas")),
        play(button(root, "Play", {100, 100, 200, 100})),
        label(box(play.gameObject(), "Label", {0, 0, 200, 100})),
        beside(panel(root, "Beside", {400, 100, 100, 100})) {
    auto& text = label.addComponent<Text>();
    text.raycastTarget = true;
    for (GameObject* o : {&play.gameObject(), &label, &beside, &root}) o->addComponent<PointerLog>(events);
  }
  GameObject& root;
  Button& play;
  GameObject& label;
  GameObject& beside;
  std::vector<std::string> events;
};

TEST_F(Pressing, AnEventGoesToTheReceiverAndBubblesToItsButton) {
  ui().pointerDown({150, 150});
  ui().pointerDrag({160, 150});
  ui().pointerUp({160, 150});
  EXPECT_EQ(events, (std::vector<std::string>{"Label.down", "Play.down", "Label.drag", "Play.drag", "Label.up", "Play.up"}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));

  events.clear();
  ui().pointerDown({450, 150});  // no control above the panel: it alone hears it
  ui().pointerUp({450, 150});
  EXPECT_EQ(events, (std::vector<std::string>{"Beside.down", "Beside.up"}));
}

// The receiver is fixed by the press: dragging onto Beside sends it nothing, and a press on
// nothing stays with nothing even when it ends over the button.
TEST_F(Pressing, DragsAndTheReleaseFollowThePressedReceiver) {
  ui().pointerDown({150, 150});
  ui().pointerDrag({450, 150});
  ui().pointerUp({450, 150});
  EXPECT_EQ(events, (std::vector<std::string>{"Label.down", "Play.down", "Label.drag", "Play.drag", "Label.up", "Play.up"}));

  events.clear();
  ui().pointerDown({10, 10});  // on nothing
  ui().pointerDrag({150, 150});
  ui().pointerUp({150, 150});
  EXPECT_TRUE(events.empty());
}

TEST_F(Pressing, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
  struct Case {
    const char* name;
    Vec2 down, up;
    bool clicks;
  };
  const Case cases[] = {
      {"on the label", {150, 150}, {290, 190}, true},
      {"on the image beside the label", {295, 195}, {150, 150}, true},
      {"released beside", {150, 150}, {450, 150}, false},
      {"pressed beside", {450, 150}, {150, 150}, false},
      {"pressed on nothing", {10, 10}, {150, 150}, false},
  };
  // Shrinks the label to x 100..280 and y 100..180, so (290, 190) and (295, 195) touch the
  // button's own image. Moving between label and image still counts as the same button.
  label.getComponent<RectTransform>()->sizeDelta = {180, 80};
  for (const Case& c : cases) {
    clicks.clear();
    ui().pointerDown(c.down);
    ui().pointerDrag({600, 600});  // leaving and coming back does not matter
    ui().pointerUp(c.up);
    EXPECT_EQ(clicks.size(), c.clicks ? 1u : 0u) << c.name;
  }
}

TEST_F(Pressing, ANonInteractableOrDisabledButtonDoesNotClick) {
  play.interactable = false;
  ui().pointerDown({150, 150});
  ui().pointerUp({150, 150});
  // Restored so that the second press tests the disabled button by itself. Clicks are checked
  // once, after both presses.
  play.interactable = true;
  play.setEnabled(false);
  ui().pointerDown({150, 150});
  ui().pointerUp({150, 150});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(Pressing, PointerEventsCarryPositionAndMovementAndUpdateInput) {
  // Records the movement for the press and the drag but the position for the release, so the third
  // entry is a point.
  struct Moves : Component {
    std::vector<Vec2> seen;
    void onPointerDown(const PointerEvent& e) override { seen.push_back(e.delta); }
    void onPointerDrag(const PointerEvent& e) override { seen.push_back(e.delta); }
    void onPointerUp(const PointerEvent& e) override { seen.push_back(e.position); }
  };
  auto& moves = beside.addComponent<Moves>();
  ui().pointerDown({410, 110});
  EXPECT_TRUE(input().pointerWentDown());
  ui().pointerDrag({430, 120});
  ui().pointerUp({425, 125});
  // A press has no movement yet; the drag's is (430 - 410, 120 - 110) = (20, 10).
  EXPECT_EQ(moves.seen, (std::vector<Vec2>{{0, 0}, {20, 10}, {425, 125}}));
  EXPECT_TRUE(input().pointerWentUp());
  EXPECT_FALSE(input().pointerHeld());
  // Movement adds up over the events, as no frame ends between them: 20 from the drag and -5 from
  // the release give 15.
  EXPECT_EQ(input().pointerAxisX(), 15);
}

// The exception is counted by the world and does not escape pointerDown, and the event still
// bubbles on to Play.
TEST_F(Pressing, AFaultingHookIsReportedAndTheClickStillHappens) {
  struct Broken : Component {
    void onPointerDown(const PointerEvent&) override { throw std::runtime_error("broken"); }
  };
  label.addComponent<Broken>();
  ui().pointerDown({150, 150});
  ui().pointerUp({150, 150});
  EXPECT_EQ(world.faultCount(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"Label.down", "Play.down", "Label.up", "Play.up"}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(Pressing, APressNoRectangleTakesGoesToTheFallbackWithItsDragsAndRelease) {
  std::vector<std::string> fallback;
  ui().setPointerFallback([&](Ui::PointerPhase phase, Vec2 at) {
    // Indexed by the phase's numeric value, so this relies on the order down, drag, up in
    // PointerPhase.
    const char* names[] = {"down", "drag", "up"};
    fallback.push_back(std::string(names[static_cast<int>(phase)]) + " " + std::to_string(static_cast<int>(at.x)));
  });
  ui().pointerDown({150, 150});  // the button takes this one
  ui().pointerUp({150, 150});
  ui().pointerDown({10, 10});
  ui().pointerDrag({150, 150});  // even over the button, the drag stays with the scene
  ui().pointerUp({150, 150});
  EXPECT_EQ(fallback, (std::vector<std::string>{"down 10", "drag 150", "up 150"}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

}  // namespace
