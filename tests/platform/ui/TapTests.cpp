/*
 * Checks Ui::tap, which presses and releases at the middle of a button as a finger would and
 * reports whether that button was clicked or why not. The fixture stacks overlapping buttons on
 * one canvas and records clicks and trace lines. Single tests cover a tap that works, a covered
 * button, a label and the timing within a frame; a table of refusals then runs through one shared
 * test body. Some refusals come before any press, while others still touch the screen and may
 * click something else.
 */
#include <functional>

#include "UiWorld.h"
#include "support/TraceLog.h"

using namespace platform;
using testing_support::TraceLog;

namespace {

// Play and Shop lie on a large Behind button; Cover, a later sibling, covers Shop.
class Taps : public uitest::UiWorld {
public:
  // Creation order is stacking order here, so Behind must come first and Cover after Shop. Shop's
  // middle, (450, 125), lies inside Cover.
  Taps()
      : root(canvas("Canvas")),
        behind(button(root, "Behind", {0, 0, 600, 400})),
        play(button(root, "Play", {100, 100, 100, 50})),
        shop(button(root, "Shop", {400, 100, 100, 50})),
        cover(button(root, "Cover", {350, 50, 300, 300})) {}

  GameObject& root;
  Button& behind;
  Button& play;
  Button& shop;
  Button& cover;
  TraceLog trace{world};
};

TEST_F(Taps, AnUncoveredButtonIsClickedAsByAFinger) {
  TapResult r = ui().tap(play.gameObject());
  EXPECT_TRUE(r.clicked);
  EXPECT_EQ(r.refusal, "");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
  EXPECT_FALSE(trace.has("input refused"));
  EXPECT_TRUE(input().pointerWentDown());
  EXPECT_TRUE(input().pointerWentUp());
  // The middle of Play: 100 + 100 / 2 and 100 + 50 / 2.
  EXPECT_EQ(input().pointerPosition(), Vec2(150, 125));
}

// The refusal concerns Shop alone. The press is still carried out at that point, so Cover gets a
// real click.
TEST_F(Taps, ACoveredButtonIsRefusedAndWhatCoversItTakesTheTap) {
  TapResult r = ui().tap(shop.gameObject());
  EXPECT_FALSE(r.clicked);
  EXPECT_EQ(r.refusal, "covered by Canvas/Cover");
  EXPECT_EQ(trace.matching("input refused").size(), 1u);
  EXPECT_TRUE(trace.has("input refused Canvas/Shop covered by Canvas/Cover"));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Cover"}));
}

TEST_F(Taps, ALabelInsideTheButtonDoesNotCoverIt) {
  GameObject& label = box(play.gameObject(), "Label", {0, 0, 100, 50});
  label.addComponent<Image>();
  EXPECT_TRUE(ui().tap(play.gameObject()).clicked);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

// Notes its start and the pointer events it gets as "<object>.<what>".
class StartLog : public uitest::PointerLog {
public:
  explicit StartLog(std::vector<std::string>& lines) : PointerLog(lines), lines_(lines) {}
  void onStart() override { lines_.push_back(gameObject().name() + ".start"); }

private:
  std::vector<std::string>& lines_;
};

// Shows `target` in its onFrame, as a script does when a round ends.
class Show : public Component {
public:
  explicit Show(GameObject& target) : target_(target) {}
  void onFrame() override { target_.setActive(true); }

private:
  GameObject& target_;
};

// In the second frame the input phase finds Play hidden, and Show reveals it afterwards. In the
// third the tap comes first and the start follows, so a button can be pressed before its onStart
// has run.
TEST_F(Taps, AButtonShownDuringAFrameTakesATapInTheNextFramesInput) {
  std::vector<std::string> lines;
  play.gameObject().addComponent<StartLog>(lines);
  play.gameObject().setActive(false);
  world.frame();
  root.addComponent<Show>(play.gameObject());
  TapResult tapped;
  world.setInputPhase([&] {
    if (play.gameObject().activeSelf()) tapped = ui().tap(play.gameObject());
  });
  world.frame();
  EXPECT_TRUE(lines.empty()) << "shown during the frame, after its input phase";
  world.frame();
  EXPECT_TRUE(tapped.clicked) << tapped.refusal;
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
  EXPECT_EQ(lines, (std::vector<std::string>{"Play.down", "Play.up", "Play.start"}))
      << "input comes before the start phase, and reaches what is shown";
}

// One way for a tap to fail: prepare changes the fixture and hands back what to tap, and reason is
// the exact text expected in both the result and the trace.
struct Refusal {
  const char* name;
  std::function<GameObject&(Taps&)> prepare;  // returns the target
  std::string reason;
  bool presses;  // a finger would still touch the screen
};

class Refusals : public Taps, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, AreTracedAndClickNothingUnderneath) {
  const Refusal& c = GetParam();
  GameObject& target = c.prepare(*this);
  // Lets a frame pass after the setup, before the tap whose pointer state is checked below.
  world.frame();
  TapResult r = ui().tap(target);
  EXPECT_FALSE(r.clicked);
  EXPECT_EQ(r.refusal, c.reason);
  EXPECT_TRUE(trace.has("input refused " + target.path() + " " + c.reason)) << ::testing::PrintToString(trace.events());
  EXPECT_EQ(input().pointerWentDown(), c.presses);
  // Other buttons may be clicked, as Badge is when it covers Play; the target and the button
  // behind it may not.
  for (const std::string& name : clicks) EXPECT_TRUE(name != target.name() && name != "Behind") << name;
}

GameObject& playObject(Taps& t) { return t.play.gameObject(); }

const Refusal kRefusals[] = {
    {"inactive", [](Taps& t) -> GameObject& { t.play.gameObject().setActive(false); return playObject(t); }, "not active", false},
    {"canvas inactive", [](Taps& t) -> GameObject& { t.root.setActive(false); return playObject(t); }, "not active", false},
    {"no button", [](Taps& t) -> GameObject& { return t.panel(t.root, "Sign", {100, 300, 50, 50}); }, "no button", false},
    {"button disabled", [](Taps& t) -> GameObject& { t.play.setEnabled(false); return playObject(t); }, "not enabled", false},
    {"not interactable", [](Taps& t) -> GameObject& { t.play.interactable = false; return playObject(t); }, "not interactable", false},
    {"no rectangle",
     [](Taps& t) -> GameObject& {
       GameObject& o = t.world.createObject("Bare", &t.root);
       o.addComponent<Button>();
       return o;
     },
     "no rect transform", false},
    {"scaled to zero", [](Taps& t) -> GameObject& { t.play.transform().setLocalScale({0, 0, 1}); return playObject(t); }, "zero size", false},
    {"off screen",
     [](Taps& t) -> GameObject& {
       // Play is 100 wide, so it now spans x -500 to -400, left of the screen.
       t.play.gameObject().getComponent<RectTransform>()->anchoredPosition = {-500, 100};
       return playObject(t);
     },
     "off screen", false},
    {"canvas disabled", [](Taps& t) -> GameObject& { t.root.getComponent<Canvas>()->setEnabled(false); return playObject(t); }, "not on a canvas", false},
    {"a button inside it",
     [](Taps& t) -> GameObject& {
       // Badge spans x 125 to 175 on the screen and so covers Play's middle at 150. Unlike a plain
       // label it is a button itself and takes the click.
       t.button(t.play.gameObject(), "Badge", {25, 0, 50, 50});
       return playObject(t);
     },
     "covered by Canvas/Play/Badge", true},
    {"hidden by its own press",
     [](Taps& t) -> GameObject& {
       // The press arrives, but the button is inactive by the time of the release, so no click
       // follows.
       struct HideOnPress : Component {
         void onPointerDown(const PointerEvent&) override { gameObject().setActive(false); }
       };
       t.play.gameObject().addComponent<HideOnPress>();
       return playObject(t);
     },
     "changed during the press", true},
};

// GoogleTest accepts no spaces in parameter names, so they are removed: "no button" becomes
// "nobutton". Names must stay distinct after that.
INSTANTIATE_TEST_SUITE_P(Tap, Refusals, ::testing::ValuesIn(kRefusals), [](const auto& param) {
  std::string name = param.param.name;
  std::erase(name, ' ');
  return name;
});

}  // namespace
