/*
 * Checks how bound keys and pad buttons reach the game. The first tests cover the binding table
 * alone: parsing its values, loading defaults with stored overrides, and the hints made from them.
 * The fixture tests then press keys and pad buttons on BindingInput and look at where each press
 * lands: as a finger on a shown control, as a virtual key when the control is hidden, on the axes,
 * on the focus, or in a capture. The trace log tells the routes apart, with "vkey" for a bound
 * control and "key" for a plain key.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "KitWorld.h"
#include "platform/device/Settings.h"
#include "platform/kit/BindingInput.h"
#include "platform/kit/BoundControl.h"
#include "platform/kit/KeyBindings.h"
#include "platform/kit/TouchButton.h"
#include "platform/kit/TouchStick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "support/TraceLog.h"

using namespace kittest;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Entries go through KeyBindings::parse, so a mistyped control or key throws while the fixture is
// being built.
KeyBindings table(std::initializer_list<std::pair<const char*, const char*>> entries) {
  KeyBindings t;
  for (auto [control, value] : entries) t.set(KeyBindings::parse(control, value));
  return t;
}

TEST(KeyBindingValues, ParseKeysAndAPadButtonOrNameWhatIsWrong) {
  KeyBinding up = KeyBindings::parse("Up", "Up W|");
  EXPECT_THAT(up.keys, ElementsAre("Up", "W"));
  EXPECT_EQ(up.padButton, "");
  KeyBinding jump = KeyBindings::parse("Space", "Space|A");
  EXPECT_THAT(jump.keys, ElementsAre("Space"));
  EXPECT_EQ(jump.padButton, "A");
  EXPECT_EQ(KeyBindings::parse("Back", "|Start").padButton, "Start");

  struct Bad {
    const char* control;
    const char* value;
    const char* says;
  };
  // Each value breaks one rule. The blanks in " | " name nothing, so that value has its bar but
  // still binds nothing and is refused.
  const Bad cases[] = {
      {"Space", "Space", "expected \"<keys>|<pad button>\""},
      {"Space", "Space|A|B", "expected \"<keys>|<pad button>\""},
      {"Space", "Spacebar|A", "unknown key \"Spacebar\""},
      {"Space", "Space|Triangle", "unknown pad button \"Triangle\""},
      {"Space", " | ", "neither a key nor a pad button"},
      {"Space", "Space|A B", "more than one pad button"},
      {"Jump", "Space|A", "no such control"},
  };
  for (const Bad& c : cases) {
    try {
      KeyBindings::parse(c.control, c.value);
      ADD_FAILURE() << c.value << " parsed";
    } catch (const std::invalid_argument& e) {
      EXPECT_THAT(e.what(), HasSubstr(std::string("bind.") + c.control)) << c.value;
      EXPECT_THAT(e.what(), HasSubstr(c.says)) << c.value;
    }
  }
}

TEST(KeyBindingValues, TheSettingsGiveTheDefaultsAndTheStoreOverridesThem) {
  testing_support::TempDir dir;
  std::ofstream(dir.path() / "settings.json")
      << R"({"storeLink": "x", "bind.Space": "Space|A", "bind.F": "F|X", "bind.Up": "Up W|"})";
  Settings settings(dir.path() / "settings.json");
  // F's override is valid and replaces both its key and its pad button. Up's names one good key
  // and one unknown one; it is dropped whole, not in part.
  std::map<std::string, std::string> stored{{"bind.F", "G|Y"}, {"bind.Up", "Up Nowhere|"}};
  std::vector<std::string> reports;
  KeyBindings t = KeyBindings::load(
      settings,
      [&](const std::string& key) -> std::optional<std::string> {
        auto it = stored.find(key);
        return it == stored.end() ? std::nullopt : std::optional(it->second);
      },
      [&](const std::string& e) { reports.push_back(e); });

  ASSERT_EQ(t.all().size(), 3u) << "only the bind.* settings";
  EXPECT_EQ(t.find("Space")->padButton, "A");
  EXPECT_THAT(t.find("F")->keys, ElementsAre("G")) << "the stored override wins";
  EXPECT_EQ(t.find("F")->padButton, "Y");
  EXPECT_THAT(t.find("Up")->keys, ElementsAre("Up", "W")) << "a bad override keeps the default";
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_THAT(reports[0], HasSubstr("unknown key \"Nowhere\""));
  // boundToKey returns pointers to the table's own entries, the same ones find gives. The key F is
  // no longer bound, since an override replaces the default's keys instead of adding to them.
  EXPECT_THAT(t.boundToKey("G"), ElementsAre(t.find("F")));
  EXPECT_TRUE(t.boundToKey("F").empty());

  // A bad default throws, where a bad override is only reported: without a valid default there is
  // nothing to fall back on.
  std::ofstream(dir.path() / "bad.json") << R"({"bind.Space": "Space"})";
  EXPECT_THROW(KeyBindings::load(Settings(dir.path() / "bad.json"), [](auto&) { return std::nullopt; }, [](auto&) {}),
               std::invalid_argument);
}

// A hint names the pad's buttons as pads print them, so that it fits over its control.
TEST(KeyBindingValues, HintsNameShouldersTriggersAndSticksShort) {
  testing_support::TempDir dir;
  std::ofstream(dir.path() / "settings.json")
      << R"({"bind.C": "C|LeftShoulder", "bind.Z": "Z|RightTrigger", "bind.Space": "Space|A", "bind.R": "|RightStick",
             "bind.X": "X|"})";
  // The bar is shown only when both sides are bound, so R shows its pad name alone and X its key
  // alone.
  KeyBindings t = KeyBindings::load(Settings(dir.path() / "settings.json"), [](auto&) { return std::nullopt; }, [](auto&) {});
  EXPECT_EQ(t.hint("C"), "C | LB");
  EXPECT_EQ(t.hint("Z"), "Z | RT");
  EXPECT_EQ(t.hint("Space"), "Space | A");
  EXPECT_EQ(t.hint("R"), "RS");
  EXPECT_EQ(t.hint("X"), "X");
}

// A 1280 x 720 canvas with a jump control (a Button with a TouchButton holding "J", bound to "J")
// at (1000, 100) 100 x 100, and the bindings: J by the key J and the pad's A, the four directions
// by the arrows and WASD, Back by Escape.
class Bindings : public KitWorld {
public:
  // The members below are built before this body runs, so the jump's components can be set up
  // here. The closing frame runs the world once with everything in place before a test presses
  // anything.
  Bindings() {
    canvas.addComponent<Canvas>();
    canvas.addComponent<RectTransform>();
    jump.key = "J";
    jumpButton.onClick.addListener(jumpButton, [this] { clicks.push_back("jump"); });
    jumpControl.binding = "J";
    world.frame();
  }

  // With both anchors and the pivot at (0, 0), anchoredPosition is the lower left corner and
  // sizeDelta the full size. The tests rely on that for the centres they expect.
  GameObject& area(const std::string& name, Vec2 corner, Vec2 size) {
    GameObject& o = world.createObject(name, &canvas);
    auto& r = o.addComponent<RectTransform>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = corner;
    r.sizeDelta = size;
    o.addComponent<Image>();
    return o;
  }

  // Members are built in the order they stand here. area parents each object to canvas, so canvas
  // must come before jumpObject, and the components after the object they are added to.
  testing_support::TraceLog trace{world};
  Ui& ui = world.provide(std::make_unique<Ui>(world));
  Focus& focus = world.provide(std::make_unique<Focus>(world));
  BindingInput& keys = world.provide(std::make_unique<BindingInput>(
      world, table({{"J", "J|A"}, {"Up", "Up W|"}, {"Down", "Down S|"}, {"Left", "Left A|"}, {"Right", "Right D|"},
                    {"Back", "Escape|Start"}})));
  GameObject& canvas = world.createObject("Canvas");
  GameObject& jumpObject = area("Jump", {1000, 100}, {100, 100});
  TouchButton& jump = jumpObject.addComponent<TouchButton>();
  Button& jumpButton = jumpObject.addComponent<Button>();
  BoundControl& jumpControl = jumpObject.addComponent<BoundControl>();
  std::vector<std::string> clicks;
};

TEST_F(Bindings, ABoundKeyPressesItsShownControlAsAFingerWouldAndIsTracedAsAVirtualKey) {
  keys.pressKey("J");
  EXPECT_TRUE(input.virtualHeld("J")) << "the touch button holds its key";
  EXPECT_TRUE(jump.pressed());
  EXPECT_FALSE(input.held("J")) << "the keyboard key itself is not pressed";
  EXPECT_TRUE(clicks.empty());
  keys.releaseKey("J");
  EXPECT_FALSE(input.virtualHeld("J"));
  EXPECT_THAT(clicks, ElementsAre("jump")) << "the release clicks the control's button";
  EXPECT_FALSE(input.pointerHeld());

  // The pad's A takes the same route and clicks again, so the trace holds four input lines: a
  // press and a release for J, and the same for A.
  keys.pressPad("A");
  keys.releasePad("A");
  EXPECT_THAT(clicks, ElementsAre("jump", "jump")) << "the pad button presses it too";
  EXPECT_THAT(trace.matching("input"), testing::SizeIs(4));
  EXPECT_THAT(trace.events(), testing::Contains("input vkey J press"));
  EXPECT_THAT(trace.events(), testing::Contains("input vkey J release"));
}

TEST_F(Bindings, WithItsControlHiddenABoundKeyPressesTheVirtualKey) {
  // With no shown control to put a finger on, the virtual key is pressed directly and no button is
  // clicked. The trace lines are the same as with the control shown.
  jumpObject.setActive(false);
  keys.pressKey("J");
  EXPECT_TRUE(input.virtualHeld("J"));
  keys.releaseKey("J");
  EXPECT_FALSE(input.virtualHeld("J"));
  EXPECT_TRUE(clicks.empty());
  EXPECT_THAT(trace.events(), ElementsAre("input vkey J press", "input vkey J release"));
}

TEST_F(Bindings, DirectionsDriveTheAxesAndBackIsTheBackKey) {
  GameObject& stick = area("Stick", {100, 100}, {200, 200});
  stick.addComponent<TouchStick>();
  stick.addComponent<BoundControl>().binding = "Stick";
  world.frame();
  // W is a key of the control Up, and Left of the control Left. A direction stays held until the
  // last of its keys is let go, so releasing W while Up is down changes nothing.
  keys.pressKey("W");
  keys.pressKey("Left");
  EXPECT_EQ(input.axis("Vertical"), 1);
  EXPECT_EQ(input.axis("Horizontal"), -1);
  keys.pressKey("Up");
  keys.releaseKey("W");
  EXPECT_EQ(input.axis("Vertical"), 1) << "Up still holds it";
  keys.releaseKey("Up");
  keys.releaseKey("Left");
  EXPECT_EQ(input.axis("Vertical"), 0);
  EXPECT_EQ(input.axis("Horizontal"), 0);
  // Pad stick values reach the axes as they are, fractions and sign included, and the exact trace
  // below has no line for them.
  keys.movePadStick({0.5f, -0.25f});
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(input.axis("Vertical"), -0.25f);

  keys.pressPad("Start");
  EXPECT_TRUE(input.wentDown("Escape"));
  EXPECT_THAT(trace.events(), ElementsAre("input vkey Up press", "input vkey Left press", "input vkey Up release",
                                          "input vkey Left release", "input vkey Back press"))
      << "W and Up hold Up as one";
}

// A stick control that does not set the axes itself: the directions drag a finger on it.
class PointerStick : public Component {
public:
  void onPointerDown(const PointerEvent& e) override { seen.push_back("down " + where(e)); }
  void onPointerDrag(const PointerEvent& e) override { seen.push_back("drag " + where(e)); }
  void onPointerUp(const PointerEvent&) override { seen.push_back("up"); }
  static std::string where(const PointerEvent& e) {
    return std::to_string(std::lround(e.position.x)) + "," + std::to_string(std::lround(e.position.y));
  }
  std::vector<std::string> seen;
};

TEST_F(Bindings, DirectionsDragAFingerOnAPointerDrivenStick) {
  GameObject& stick = area("Joystick", {100, 100}, {200, 200});
  auto& log = stick.addComponent<PointerStick>();
  stick.addComponent<BoundControl>().binding = "Stick";
  world.frame();
  // The stick's centre is (200, 200). D puts the finger 98 to its right, just inside the edge at
  // 300, and W adds 98 upward without shortening the first. Releasing D brings x back to the
  // centre; releasing W, the last direction, lifts the finger without another drag.
  keys.pressKey("D");
  keys.pressKey("W");
  keys.releaseKey("D");
  keys.releaseKey("W");
  EXPECT_THAT(log.seen, ElementsAre("down 298,200", "drag 298,298", "drag 200,298", "up"));
  EXPECT_EQ(input.axis("Horizontal"), 0) << "the axes are left to the stick";
  EXPECT_FALSE(input.pointerHeld());
}

TEST_F(Bindings, ArrowsMoveTheFocusOnlyWhileNoStickIsShown) {
  // Ok is centred on (640, 360), the middle of the canvas, so it has the first focus. Jump's
  // centre, (1050, 150), lies to the right, so Right moves there and Left comes back.
  GameObject& ok = area("Ok", {590, 330}, {100, 60});
  auto& okButton = ok.addComponent<Button>();
  okButton.onClick.addListener(okButton, [this] { clicks.push_back("ok"); });
  EXPECT_TRUE(keys.arrowsMoveFocus());
  EXPECT_EQ(focus.focused(), &ok) << "nearest the centre";
  keys.pressKey("Right");
  EXPECT_EQ(focus.focused(), &jumpObject);
  EXPECT_EQ(input.axis("Horizontal"), 0) << "the arrow moved the focus only";
  keys.releaseKey("Right");
  // Input knows no key named Enter and would throw on it, so BindingInput has to spend this press
  // on the focused button itself.
  keys.pressKey("Enter");
  keys.releaseKey("Enter");
  EXPECT_THAT(clicks, ElementsAre("jump"));
  EXPECT_THAT(trace.events(), ElementsAre("input key Right press", "input key Right release", "input key Enter press",
                                          "input key Enter release"));
  keys.pressKey("Left");
  // Focus is on Ok by now, which tells the two routes apart: a click on the focused button would
  // have added "ok".
  keys.pressPad("A");
  keys.releasePad("A");
  EXPECT_THAT(clicks, ElementsAre("jump", "jump")) << "the pad's A presses its shown control, not the focused button";
  EXPECT_EQ(focus.focused(), &ok);
  keys.releaseKey("Left");

  GameObject& stick = area("Stick", {100, 100}, {200, 200});
  stick.addComponent<TouchStick>();
  stick.addComponent<BoundControl>().binding = "Stick";
  world.frame();
  EXPECT_FALSE(keys.arrowsMoveFocus());
  keys.pressKey("Left");
  EXPECT_EQ(input.axis("Horizontal"), -1) << "with a stick shown the arrows drive it";
  EXPECT_EQ(focus.focused(), &ok);
  keys.releaseKey("Left");
}

// A capture takes the next press alone: the focus, the bindings and Input see neither it nor its
// release; a rebinding holds from the next press on.
TEST_F(Bindings, ACaptureTakesTheNextPressAloneAndARebindingHoldsAtOnce) {
  std::vector<std::string> captured;
  auto capture = [&captured](bool pad, const std::string& name) { captured.push_back((pad ? "pad " : "key ") + name); };
  // A capture ends with the press it takes, so Escape passes through to Input. J's release is
  // swallowed along with its press, even though it comes after the capture has ended.
  keys.captureNext(capture);
  keys.pressKey("J");
  keys.pressKey("Escape");
  keys.releaseKey("J");
  keys.releaseKey("Escape");
  EXPECT_THAT(captured, ElementsAre("key J")) << "one press a capture";
  EXPECT_FALSE(jump.pressed());
  EXPECT_FALSE(input.virtualHeld("J"));
  EXPECT_TRUE(input.wentUp("Escape")) << "the press after the capture goes on as ever";
  keys.captureNext(capture);
  keys.pressPad("Y");
  keys.releasePad("Y");
  keys.captureNext(capture);
  keys.cancelCapture();
  keys.pressKey("Q");
  keys.releaseKey("Q");
  EXPECT_THAT(captured, ElementsAre("key J", "pad Y"));

  // The new binding replaces the old one: J drops out, while K and Y come in. The two clicks
  // counted at the end are one from K and one from Y.
  keys.rebind(KeyBindings::parse("J", "K|Y"));
  keys.pressKey("J");
  EXPECT_FALSE(jump.pressed()) << "J no longer presses the jump";
  keys.releaseKey("J");
  keys.pressKey("K");
  EXPECT_TRUE(jump.pressed());
  keys.releaseKey("K");
  keys.pressPad("Y");
  keys.releasePad("Y");
  EXPECT_THAT(clicks, ElementsAre("jump", "jump"));
  EXPECT_EQ(KeyBindings::format(*keys.bindings().find("J")), "K|Y");
  EXPECT_EQ(KeyBindings::format(KeyBindings::parse("Up", "Up W|")), "Up W|");
}

TEST_F(Bindings, UnboundKeysAreTracedAsKeysAndUnknownOnesRefused) {
  keys.pressKey("Q");
  EXPECT_TRUE(input.held("Q"));
  EXPECT_THAT(trace.events(), ElementsAre("input key Q press"));
  EXPECT_THROW(keys.pressKey("Tab"), std::invalid_argument);
  EXPECT_THROW(keys.pressPad("Triangle"), std::invalid_argument);
  // Controls have names of their own: the object is called Jump, but its control is J.
  EXPECT_THROW(keys.pressControl("Jump", true), std::invalid_argument);
}

TEST_F(Bindings, ABoundControlShowsItsKeysInAChildHint) {
  const GameObject* hint = jumpObject.findChild("KeyHint");
  ASSERT_NE(hint, nullptr);
  ASSERT_NE(hint->getComponent<Text>(), nullptr);
  EXPECT_EQ(hint->getComponent<Text>()->text(), "J | A");
  // Stick has no entry in the fixture's table; its hint is put together from the four directions,
  // and W, A, S and D are left out.
  EXPECT_EQ(keys.bindings().hint("Stick"), "Up/Left/Down/Right | left stick");

  // The bad name is found during the frame and reported as a fault with the object's path, not
  // thrown at whoever set it.
  area("Typo", {100, 500}, {100, 100}).addComponent<BoundControl>().binding = "Jump";
  world.frame();
  EXPECT_TRUE(trace.has("fault Canvas/Typo BoundControl binding: \"Jump\" is no control of the binding table"))
      << testing::PrintToString(trace.events());
}

}  // namespace
