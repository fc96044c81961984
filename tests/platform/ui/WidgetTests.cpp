/*
 * Checks images, texts, sliders and immediate labels against a live world built in code by the
 * shared fixture. Slider tests drive the widget both directly through setValue and through pointer
 * calls on the Ui, and compare the values collected by a change listener. Text and label tests
 * look at what the world records: trace lines in one case, the label list of the last frame in the
 * other.
 */
#include "UiWorld.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TraceLog.h"

using namespace platform;
using testing_support::TraceLog;

namespace {

class Widgets : public uitest::UiWorld {};

TEST_F(Widgets, FillAmountIsClampedOnEveryWrite) {
  auto& image = world.createObject("Bar").addComponent<Image>();
  EXPECT_EQ(image.fillAmount(), 1);
  struct Case {
    float set, read;
  };
  for (Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1}, Case{-0.5f, 0}, Case{0, 0}, Case{1, 1}}) {
    image.setFillAmount(c.set);
    EXPECT_EQ(image.fillAmount(), c.read) << c.set;
  }
}

// The second "0" equals the current text and adds no line, so four writes give three. Clearing the
// text counts as a change and leaves an event ending in a space.
TEST_F(Widgets, TextChangesAreTracedOnlyWhenTheTextChangesAndUiEventsAreOn) {
  GameObject& root = world.createObject("Hud");
  auto& score = world.createObject("Score", &root).addComponent<Text>();
  TraceLog trace(world, true);
  score.setText("0");
  score.setText("0");
  score.setText("10 points");
  score.setText("");
  EXPECT_EQ(trace.matching("text").size(), 3u);
  EXPECT_EQ(trace.events(), (std::vector<std::string>{"text Hud/Score 0", "text Hud/Score 10 points", "text Hud/Score "}));

  world.trace().setUiEvents(false);
  score.setText("20");
  EXPECT_EQ(score.text(), "20");
  EXPECT_EQ(trace.lines.size(), 3u);
}

class Sliders : public uitest::UiWorld {
protected:
  // The base fixture is built first, so canvas() and box() already work in this initializer. The
  // slider spans x 100 to 300 and y 0 to 50.
  Sliders() : slider(box(canvas("Canvas"), "Volume", {100, 0, 200, 50}).addComponent<Slider>()) {
    slider.onValueChanged.addListener(slider, [this] { heard.push_back(slider.value()); });
  }
  Slider& slider;
  std::vector<float> heard;
};

TEST_F(Sliders, SetValueClampsAndRaisesTheEventOnlyOnChange) {
  slider.minValue = 0;
  slider.maxValue = 10;
  slider.setValue(4);
  slider.setValue(4);
  slider.setValue(12);
  slider.setValue(10);
  slider.setValue(-1);
  EXPECT_EQ(heard, (std::vector<float>{4, 10, 0}));

  slider.minValue = 5;  // narrower bounds apply to the value read
  EXPECT_EQ(slider.value(), 5);
}

TEST_F(Sliders, PressingAndDraggingFollowThePointerAcrossTheRectangle) {
  struct Case {
    const char* name;
    float min, max;
    std::vector<float> xs;  // press at the first, drag to the rest
    std::vector<float> heard;
  };
  // A value is min + (x - 100) / 200 * (max - min): x 150 in the range 10 to 0 gives 10 - 0.25 *
  // 10 = 7.5. Positions beyond an end give that end's value.
  const Case cases[] = {
      {"press and drag", 0, 1, {150, 250}, {0.25f, 0.75f}},
      {"dragged past the ends", 0, 1, {200, 400, 0}, {0.5f, 1, 0}},
      {"a range that runs the other way", 10, 0, {150, 300}, {7.5f, 0}},
  };
  for (const Case& c : cases) {
    slider.minValue = c.min;
    slider.maxValue = c.max;
    // Starting from min makes the cases independent; the clear drops any event this reset raises.
    slider.setValue(c.min);
    heard.clear();
    ui().pointerDown({c.xs.front(), 25});
    // At y 60 the pointer is above the slider, yet the drag still counts because the press landed
    // on it.
    for (std::size_t i = 1; i < c.xs.size(); ++i) ui().pointerDrag({c.xs[i], 60});
    ui().pointerUp({c.xs.back(), 60});
    EXPECT_EQ(heard, c.heard) << c.name;
  }
}

TEST_F(Widgets, LabelsLastForTheFrameThatAskedForThem) {
  struct Hud : Component {
    int frames = 0;
    void onGuiPass() override {
      // Only the first pass asks for the label, so the second frame must end with none.
      if (frames++ == 0) world().get<Ui>().label({10, 20, 100, 30}, "Ready", {kRed, 24, TextAlignment::MiddleCenter});
    }
  };
  world.createObject("Hud").addComponent<Hud>();
  world.frame();
  ASSERT_EQ(ui().labels().size(), 1u);
  const Label& l = ui().labels().front();
  EXPECT_EQ(l.rect, (Rect{10, 20, 100, 30}));
  EXPECT_EQ(l.text, "Ready");
  EXPECT_EQ(l.style.color, kRed);
  EXPECT_EQ(l.style.fontSize, 24);
  EXPECT_EQ(l.style.alignment, TextAlignment::MiddleCenter);
  world.frame();
  EXPECT_TRUE(ui().labels().empty());
}

}  // namespace
