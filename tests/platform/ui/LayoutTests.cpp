/*
 * Checks how rectangles turn into screen coordinates, with y growing upwards from the bottom-left
 * corner. A table covers single objects laid out straight on the screen; the other tests cover
 * nesting, canvases inside rectangles and a change of screen size. Rectangles are read back
 * through screenRect without running a frame, so it has to reflect the current fields, scale and
 * screen size.
 */
#include "UiWorld.h"

using namespace platform;

namespace {

class Layout : public uitest::UiWorld {};

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec2 scale;
  Rect expected;
};

// On the default 1280 x 720 screen.
const LayoutCase kCases[] = {
    {"defaults fill the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1, 1}, {0, 0, 1280, 720}},
    {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {1, 1}, {10, 20, 1260, 680}},
    {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {1, 1}, {590, 335, 100, 50}},
    {"bottom-left anchor, centred pivot", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {100, 50}, {1, 1}, {50, 75, 100, 50}},
    {"bottom-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 50}, {1, 1}, {100, 100, 100, 50}},
    {"top-right corner inset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}, {1, 1}, {1070, 610, 200, 100}},
    {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 60}, {1, 1}, {0, 20, 1280, 60}},
    {"anchored position offsets a stretched box", {0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {10, -5}, {0, 0}, {1, 1}, {330, -5, 640, 720}},
    {"scale about a centred pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {2, 2}, {540, 310, 200, 100}},
    {"scale about a corner pivot", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 50}, {0.5f, 3}, {100, 100, 50, 150}},
    {"scale about an off-centre pivot", {0, 0}, {0, 0}, {0.25f, 1}, {100, 100}, {100, 40}, {2, 0.5f}, {50, 80, 200, 20}},
    {"negative scale mirrors about the pivot", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 50}, {-1, 1}, {0, 100, 100, 50}},
    {"zero scale", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, {640, 360, 0, 0}},
};

// The size is the anchored share of the parent plus sizeDelta, and scaling keeps the pivot point
// fixed. For the off-centre pivot the point is (100, 100) and the scaled size 100 * 2 by 40 * 0.5,
// so the corner is at 100 - 0.25 * 200 = 50 and 100 - 1 * 20 = 80.
TEST_F(Layout, AnchorsPivotPositionSizeAndScaleOnTheScreen) {
  for (const LayoutCase& c : kCases) {
    GameObject& o = world.createObject(c.name);
    auto& r = o.addComponent<RectTransform>();
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.anchoredPosition;
    r.sizeDelta = c.sizeDelta;
    o.transform().setLocalScale({c.scale.x, c.scale.y, 1});
    EXPECT_EQ(r.screenRect(), c.expected) << c.name;
  }
}

TEST_F(Layout, ChildrenLayOutInTheirParentsRectangleAndScaleWithIt) {
  GameObject& root = canvas("Canvas");
  GameObject& frame = box(root, "Frame", {100, 100, 400, 200});
  GameObject& topRight = world.createObject("TopRight", &frame);
  auto& quarter = topRight.addComponent<RectTransform>();
  // The other fields keep their defaults, so the box stretches from Frame's middle to its
  // top-right corner: it starts at 100 + 200 and 100 + 100 and is half of Frame's size.
  quarter.anchorMin = {0.5f, 0.5f};
  GameObject& fixed = box(frame, "Fixed", {10, 20, 40, 30});
  GameObject& group = world.createObject("Group", &frame);  // no rectangle: its children use Frame's
  GameObject& grouped = box(group, "Grouped", {0, 0, 50, 50});

  EXPECT_EQ(quarter.screenRect(), (Rect{300, 200, 200, 100}));
  EXPECT_EQ(fixed.getComponent<RectTransform>()->screenRect(), (Rect{110, 120, 40, 30}));
  EXPECT_EQ(grouped.getComponent<RectTransform>()->screenRect(), (Rect{100, 100, 50, 50}));

  frame.transform().setLocalScale({0.5f, 0.5f, 1});  // about Frame's corner pivot
  EXPECT_EQ(quarter.screenRect(), (Rect{200, 150, 100, 50}));
  // Offsets inside Frame shrink along with sizes: 100 + 10 * 0.5 = 105 and 100 + 20 * 0.5 = 110.
  EXPECT_EQ(fixed.getComponent<RectTransform>()->screenRect(), (Rect{105, 110, 20, 15}));
  frame.transform().setLocalScale({0, 0, 1});
  EXPECT_EQ(fixed.getComponent<RectTransform>()->screenRect().width, 0);
}

TEST_F(Layout, ACanvasLaysOutInTheScreenEvenInsideAnotherRectangle) {
  GameObject& outer = canvas("Outer");
  GameObject& frame = box(outer, "Frame", {100, 100, 400, 200});
  GameObject& inner = world.createObject("Inner", &frame);
  // The Canvas component cuts the link to Frame. Without it, Inner would fill Frame and Child
  // would start at (110, 110).
  inner.addComponent<Canvas>();
  auto& innerRect = inner.addComponent<RectTransform>();
  GameObject& child = box(inner, "Child", {10, 10, 20, 20});

  EXPECT_EQ(innerRect.screenRect(), (Rect{0, 0, 1280, 720}));
  EXPECT_EQ(child.getComponent<RectTransform>()->screenRect(), (Rect{10, 10, 20, 20}));
}

TEST_F(Layout, TheScreenSizeComesFromTheUiSystem) {
  EXPECT_EQ(ui().screenSize(), (ScreenSize{1280, 720}));
  GameObject& root = canvas("Canvas");
  ui().setScreenSize(800, 600);
  EXPECT_EQ(ui().screenSize(), (ScreenSize{800, 600}));
  // The canvas was made before the size changed, so its rectangle must not keep the old screen
  // size.
  EXPECT_EQ(root.getComponent<RectTransform>()->screenRect(), (Rect{0, 0, 800, 600}));
  // Zero and negative sizes are refused with an exception, whichever side they are on.
  EXPECT_THROW(ui().setScreenSize(0, 600), std::invalid_argument);
  EXPECT_THROW(ui().setScreenSize(800, -1), std::invalid_argument);
}

}  // namespace
