// The plain frames a world gives the renderers, the drawing camera's rule and the letterbox.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/Camera.h"
#include "platform/core/Renderer.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/ButtonTint.h"
#include "platform/render/CameraChoice.h"
#include "platform/render/Letterbox.h"
#include "platform/render/SceneCapture.h"
#include "platform/render/UiTheme.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

using namespace platform;

namespace {

// Each candidate is a depth and a stamp of when it was enabled, and the answer is an index into
// the list. Depth decides first, then the larger stamp, then the lower index: stamps 1, 7 and 3 at
// equal depth give index 1.
TEST(DrawingCamera, HighestDepthThenMostRecentlyEnabledThenFirst) {
  struct Case {
    const char* name;
    std::vector<CameraCandidate> enabled;
    std::optional<std::size_t> expected;
  };
  const Case cases[] = {
      {"none enabled", {}, std::nullopt},
      {"the only one", {{0, 5}}, 0},
      {"highest depth though enabled earlier", {{2, 1}, {1, 9}}, 0},
      {"negative depths", {{-1, 1}, {-3, 2}}, 0},
      {"equal depths: the most recent", {{0, 1}, {0, 7}, {0, 3}}, 1},
      {"equal depth and stamp: the first", {{1, 4}, {1, 4}}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(drawingCamera(c.enabled), c.expected) << c.name;
}

// Window y counts down from the top and reference y up from the bottom, so the mapping flips as
// well as scales. At 800 x 600 the scale is min(800 / 1280, 600 / 720) = 0.625 and the picture 450
// high, leaving bars of 75. The point (100, 0) becomes 100 / 0.625 = 160 and (600 - 75) / 0.625 =
// 840; points in a bar are not clamped.
TEST(Letterbox, MapsWindowPixelsBackToReferencePixels) {
  struct Case {
    int width, height;
    Vec2 window, reference;
  };
  const Case cases[] = {
      {1920, 1080, {0, 0}, {0, 720}},          // top left, no bars
      {1920, 1080, {960, 540}, {640, 360}},
      {1920, 1080, {1920, 1080}, {1280, 0}},
      {800, 600, {400, 300}, {640, 360}},      // bars of 75 above and below
      {800, 600, {0, 75}, {0, 720}},
      {800, 600, {800, 525}, {1280, 0}},
      {800, 600, {100, 0}, {160, 840}},        // in the top bar: above the reference screen
  };
  for (const Case& c : cases) {
    Letterbox box = letterbox({1280, 720}, c.width, c.height);
    Vec2 r = box.toReference(c.window, c.height);
    EXPECT_NEAR(r.x, c.reference.x, 1e-3) << c.width << "x" << c.height << " at " << c.window.x << "," << c.window.y;
    EXPECT_NEAR(r.y, c.reference.y, 1e-3) << c.width << "x" << c.height << " at " << c.window.x << "," << c.window.y;
  }
  EXPECT_FLOAT_EQ(letterbox({1280, 720}, 800, 600).scale, 0.625f);
  // The width is the tighter side here, 1000 / 1280 against 1080 / 720, so the bars lie above and
  // below and the sides have none.
  EXPECT_FLOAT_EQ(letterbox({1280, 720}, 1000, 1080).offset.x, 0);
}

// Only Normal is held to an exact colour. The other states are compared by order, pressed darker
// than hovered and disabled more transparent, so their shades can be tuned without breaking this.
TEST(ButtonTint, NormalKeepsTheColourAndDisabledFades) {
  EXPECT_EQ(tinted({0.5f, 0.4f, 0.2f, 1}, ButtonState::Normal), (Color{0.5f, 0.4f, 0.2f, 1}));
  Color pressed = tinted(kWhite, ButtonState::Pressed), hovered = tinted(kWhite, ButtonState::Hovered);
  EXPECT_LT(pressed.r, hovered.r);
  EXPECT_LT(tinted(kWhite, ButtonState::Disabled).a, 1);
}

class Capture : public ::testing::Test {
protected:
  Capture() {
    world.provide(std::make_unique<Input>());
    world.provide(std::make_unique<Ui>(world));
  }
  Camera& camera(const std::string& name, float depth, Vec3 at) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    auto& c = o.addComponent<Camera>();
    c.depth = depth;
    return c;
  }
  // Takes a whole capture each time. Some calls drop the result: they let the capture see a camera
  // switched off before it is switched on again, which is what makes it the most recent.
  Vec3 seenFrom() { return capture.scene(640, 360).view.position; }

  World world;
  // Declared after world because it is built from a reference to it and must be destroyed first.
  SceneCapture capture{world};
};

TEST_F(Capture, TheDrawingCameraFollowsDepthAndEnablingAndTheLastViewStays) {
  Camera& a = camera("A", 0, {1, 0, 0});
  Camera& b = camera("B", 0, {2, 0, 0});
  EXPECT_EQ(seenFrom().x, 1) << "both enabled in the same frame: the first";
  a.setEnabled(false);
  seenFrom();
  a.setEnabled(true);
  EXPECT_EQ(seenFrom().x, 1) << "enabled again: the most recent";
  b.gameObject().setActive(false);
  seenFrom();
  b.gameObject().setActive(true);
  EXPECT_EQ(seenFrom().x, 2) << "its object active again";
  // Being enabled last does not help a camera of lower depth; raising the depth afterwards takes
  // effect at the next capture, with no switching.
  Camera& c = camera("C", -1, {3, 0, 0});
  EXPECT_EQ(seenFrom().x, 2) << "a newer camera of lower depth";
  c.depth = 1;
  EXPECT_EQ(seenFrom().x, 3);
  a.setEnabled(false), b.setEnabled(false), c.gameObject().setActive(false);
  // The kept view holds the last camera's position but takes the size of the new request.
  SceneFrame none = capture.scene(800, 600);
  EXPECT_EQ(none.view.position.x, 3) << "none enabled: the last view";
  EXPECT_EQ(none.view.width, 800);
}

// The child is 1 ahead of a parent that is scaled by 2 and turned by 90 degrees, so it lands 2
// along +x from (1, 2, 3), at (3, 2, 3). The disabled renderer and the one on an inactive object
// must not appear among the items.
TEST_F(Capture, ActiveRenderersWithTheirWorldMatrices) {
  GameObject& parent = world.createObject("Parent");
  parent.transform().setPosition({1, 2, 3});
  parent.transform().setLocalEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  GameObject& child = world.createObject("Child", &parent);
  child.transform().setLocalPosition({0, 0, 1});
  auto& r = child.addComponent<Renderer>();
  r.shape = Shape::Capsule;
  r.color = {0.1f, 0.2f, 0.3f, 0.5f};
  world.createObject("Disabled").addComponent<Renderer>().setEnabled(false);
  GameObject& hidden = world.createObject("Hidden");
  hidden.addComponent<Renderer>();
  hidden.setActive(false);

  SceneFrame f = capture.scene(640, 360);
  ASSERT_EQ(f.items.size(), 1u);
  const DrawItem& item = f.items[0];
  EXPECT_EQ(item.shape, Shape::Capsule);
  EXPECT_EQ(item.color, r.color);
  // A fourth component of 1 takes in the translation and gives the origin; 0 leaves it out, so the
  // length of up is the scale alone.
  Vec3 origin = Vec3(item.world * glm::vec4(0, 0, 0, 1)), up = Vec3(item.world * glm::vec4(0, 1, 0, 0));
  Vec3 expected = child.transform().position();
  EXPECT_NEAR(glm::distance(origin, expected), 0, 1e-5);
  EXPECT_NEAR(origin.x, 3, 1e-5) << "the parent's turn takes +z to +x";
  EXPECT_NEAR(glm::length(up), 2, 1e-5);
}

// An item's material is an index into the table that the frame carries along, and -1 stands for
// none. The objects are created in the order of the list, and the items come back in that order.
TEST(MaterialCapture, RenderersNameMaterialsOfTheAssetFolderAndTheFrameKeepsTheGameTime) {
  World world;
  world.setAssetRoot(SCHOOLYARD_SOURCE_ASSETS);
  world.provide(std::make_unique<Input>());
  world.provide(std::make_unique<Ui>(world));
  SceneCapture capture(world);
  for (const char* material : {"water", "lava", ""}) world.createObject(material).addComponent<Renderer>().material = material;
  // Lets game time pass, so that the check for a time above zero means something.
  world.runFrames(30);
  SceneFrame f = capture.scene(640, 360);
  ASSERT_TRUE(f.materials);
  ASSERT_EQ(f.items.size(), 3u);
  // Has to stop the test on failure: -1 cast to an unsigned index would read far outside the
  // table.
  ASSERT_GE(f.items[0].material, 0);
  EXPECT_EQ(f.materials->materials()[static_cast<std::size_t>(f.items[0].material)].name, "water");
  EXPECT_TRUE(f.materials->materials()[static_cast<std::size_t>(f.items[0].material)].water);
  EXPECT_EQ(f.items[1].material, -1) << "a name the table lacks draws plain";
  EXPECT_EQ(f.items[2].material, -1);
  EXPECT_EQ(f.time, world.time().time());
  EXPECT_GT(f.time, 0);
}

// Renderers join and leave as they are switched, and draw in hierarchy order whenever they joined:
// the scene's roots in order, children after their parents, then the roots kept across loads.
TEST_F(Capture, RenderersDrawInHierarchyOrderAsTheyJoinAndLeave) {
  // Each renderer gets its own red value, which then serves as its identity in the drawn order.
  auto renderer = [&](const std::string& name, float red, GameObject* parent = nullptr) -> Renderer& {
    auto& r = world.createObject(name, parent).addComponent<Renderer>();
    r.color = {red, 0, 0, 1};
    return r;
  };
  // Captures anew on each call and lists the red values in drawing order.
  auto reds = [&] {
    std::vector<float> out;
    for (const DrawItem& i : capture.scene(640, 360).items) out.push_back(i.color.r);
    return out;
  };
  Renderer& late = renderer("Late", 0.1f);
  // Created first but switched off before the first capture, so it joins after the others and must
  // still be drawn ahead of them.
  late.setEnabled(false);
  GameObject& parent = world.createObject("Parent");
  renderer("Child", 0.2f, &parent);
  Renderer& doomed = renderer("Doomed", 0.3f);
  renderer("Mesh", 0.4f).shape = Shape::Mesh;
  EXPECT_EQ(reds(), (std::vector<float>{0.2f, 0.3f})) << "a mesh renderer is left to the mesh drawing";

  late.setEnabled(true);
  EXPECT_EQ(reds(), (std::vector<float>{0.1f, 0.2f, 0.3f})) << "enabled later, drawn in its place";
  // Deactivating the parent takes out the child's 0.2 and the destroy takes out 0.3, which leaves
  // Late alone.
  parent.setActive(false);
  world.destroy(doomed.gameObject());
  world.frame();
  EXPECT_EQ(reds(), (std::vector<float>{0.1f})) << "a deactivated parent and a destroyed object";
  parent.setActive(true);
  // Late was the first root. Keeping it across loads moves it behind the scene's own roots, so the
  // order turns from 0.1, 0.2 into 0.2, 0.1.
  world.keepAcrossLoads(late.gameObject());
  EXPECT_EQ(reds(), (std::vector<float>{0.2f, 0.1f})) << "a kept root after the scene's";
}

class UiCapture : public Capture {
protected:
  GameObject& canvas(const std::string& name, int order) {
    GameObject& o = world.createObject(name);
    o.addComponent<Canvas>().sortingOrder = order;
    o.addComponent<RectTransform>();
    return o;
  }
  // Anchors and pivot all sit at the parent's bottom left corner, so anchoredPosition is directly
  // the corner of the drawn rectangle and sizeDelta its size.
  GameObject& image(GameObject& parent, const std::string& name, Color color) {
    GameObject& o = world.createObject(name, &parent);
    auto& r = o.addComponent<RectTransform>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.sizeDelta = {100, 50};
    o.addComponent<Image>().color = color;
    return o;
  }
  // Lists the reds of the images from the bottom up; items that hold something else, such as
  // texts, are passed over.
  std::vector<float> reds() {
    std::vector<float> out;
    for (const UiItem& i : capture.ui().items)
      if (auto* img = std::get_if<UiImage>(&i.content)) out.push_back(img->color.r);
    return out;
  }
};

// Top is created first but has sorting order 5, so its image comes last. Within Bottom a child
// follows its parent before the next sibling: 0.1, 0.2, 0.3.
TEST_F(UiCapture, CanvasesBySortingOrderThenHierarchyOrderLaterSiblingsOnTop) {
  GameObject& top = canvas("Top", 5);
  GameObject& bottom = canvas("Bottom", 0);
  image(top, "T", {0.9f, 0, 0, 1});
  GameObject& first = image(bottom, "B1", {0.1f, 0, 0, 1});
  image(first, "B1child", {0.2f, 0, 0, 1});
  image(bottom, "B2", {0.3f, 0, 0, 1});
  EXPECT_EQ(reds(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.9f}));

  top.getComponent<Canvas>()->setEnabled(false);
  // B1's child is still active itself but goes with its parent, so B2 is all that is left.
  first.setActive(false);
  EXPECT_EQ(reds(), (std::vector<float>{0.3f})) << "a disabled canvas and an inactive branch draw nothing";
}

TEST_F(UiCapture, ElementsDrawInHierarchyOrderAsTheyJoinLeaveAndMove) {
  GameObject& c = canvas("Canvas", 0);
  GameObject& late = image(c, "Late", {0.1f, 0, 0, 1});
  // Switched off before the first capture, so that it joins later than its siblings and its place
  // must come from the hierarchy.
  late.getComponent<Image>()->setEnabled(false);
  GameObject& mover = image(c, "Mover", {0.2f, 0, 0, 1});
  GameObject& doomed = image(c, "Doomed", {0.3f, 0, 0, 1});
  GameObject& last = image(c, "Last", {0.4f, 0, 0, 1});
  EXPECT_EQ(reds(), (std::vector<float>{0.2f, 0.3f, 0.4f}));

  late.getComponent<Image>()->setEnabled(true);
  world.destroy(doomed);
  world.frame();
  EXPECT_EQ(reds(), (std::vector<float>{0.1f, 0.2f, 0.4f})) << "enabled later in its place; destroyed gone";
  // The new parent is the last sibling, and a child is drawn after its parent, so 0.2 goes from
  // the middle to the end.
  mover.setParent(&last);
  EXPECT_EQ(reds(), (std::vector<float>{0.1f, 0.4f, 0.2f})) << "moved under a later sibling";
}

// Five items are expected, in this order: the button, the spinner's track, its fill, the text and
// the label drawn through Ui. The button is not interactable, so it takes the disabled tint, and
// no shadow comes before it.
TEST_F(UiCapture, ImagesAndTextsKeepTheirRectanglesAndLooksAndLabelsComeLast) {
  GameObject& c = canvas("Canvas", 0);
  GameObject& b = image(c, "Button", kWhite);
  b.getComponent<RectTransform>()->anchoredPosition = {30, 40};
  b.addComponent<Button>().interactable = false;
  Image& spinner = *image(c, "Spinner", kWhite).getComponent<Image>();
  spinner.setFillAmount(0.25f);
  spinner.fillMethod = FillMethod::Radial;
  spinner.sprite = std::make_shared<Sprite>(Sprite{"ui/white.png"});
  GameObject& label = world.createObject("Label", &c);
  // Left at its defaults, this rectangle fills the canvas, which is why the text is expected at
  // 1280 x 720.
  label.addComponent<RectTransform>();
  auto& t = label.addComponent<Text>();
  t.setText("Go");
  t.fontSize = 30;
  t.alignment = TextAlignment::LowerRight;
  world.get<Ui>().label({1, 2, 3, 4}, "fps", {});
  // Set after the sprite was made. The captured path still starts with this root, so the two are
  // joined at capture time.
  world.setAssetRoot("/assets");

  UiFrame f = capture.ui();
  ASSERT_EQ(f.items.size(), 5u);  // the spinner's ring lies on its track
  const auto& button = std::get<UiImage>(f.items[0].content);
  EXPECT_EQ(button.rect, (Rect{30, 40, 100, 50}));
  EXPECT_EQ(button.color, tinted(kWhite, ButtonState::Disabled));
  const auto& fill = std::get<UiImage>(f.items[2].content);
  EXPECT_EQ(fill.fill, 0.25f);
  EXPECT_EQ(fill.method, FillMethod::Radial);
  EXPECT_EQ(fill.sprite, "/assets/ui/white.png");
  const auto& text = std::get<UiText>(f.items[3].content);
  EXPECT_EQ(text.text, "Go");
  EXPECT_EQ(text.size, 30);
  EXPECT_EQ(text.alignment, TextAlignment::LowerRight);
  EXPECT_EQ(text.rect, (Rect{0, 0, 1280, 720}));
  EXPECT_EQ(std::get<UiText>(f.items[4].content).text, "fps");
}

// The theme's look by what an image is: what it adds around it and how it shapes it.
TEST_F(UiCapture, TheThemeShapesEachImageByWhatItIs) {
  struct Case {
    const char* name;
    std::function<void(GameObject&, Image&, RectTransform&)> make;
    // Names for the expected items, which the loop below turns into checks: blur for a shadow, a
    // lower alpha for a track, the path for an icon and the shape values for the image.
    std::vector<std::string> items;  // what draws it, bottom first
    float radius, border, ring;      // of the image itself
  };
  // Anchors at opposite corners with no extra size stretch the image over its whole parent, here
  // the canvas.
  auto fullScreen = [](RectTransform& r) {
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
  };
  // An image of 100 x 50 gets radius 15 and border 2 unless its kind says otherwise. The ring's
  // radius of 25 is half the height, while a radius set on the image is passed on as it is, even
  // 500.
  const Case cases[] = {
      {"a panel: rounded with a border", [](GameObject&, Image&, RectTransform&) {}, {"image"}, 15, 2, 0},
      {"an opaque button: a shadow under it", [](GameObject& o, Image&, RectTransform&) { o.addComponent<Button>(); },
       {"shadow", "image"}, 15, 2, 0},
      {"a translucent button casts none",
       [](GameObject& o, Image& i, RectTransform&) {
         o.addComponent<Button>();
         i.color.a = 0.5f;
       },
       {"image"}, 15, 2, 0},
      {"the whole screen: square and plain", [&](GameObject&, Image&, RectTransform& r) { fullScreen(r); }, {"image"}, 0, 0, 0},
      {"its own radius: a pill", [](GameObject&, Image& i, RectTransform&) { i.cornerRadius = 500; }, {"image"}, 500, 2, 0},
      {"a radial fill: a ring on its track", [](GameObject&, Image& i, RectTransform&) { i.fillMethod = FillMethod::Radial; },
       {"track", "image"}, 25, 0, 7},
      {"a bar part filled: on its track", [](GameObject&, Image& i, RectTransform&) { i.setFillAmount(0.4f); },
       {"track", "image"}, 15, 2, 0},
      {"an icon over it", [](GameObject&, Image& i, RectTransform&) { i.icon = std::make_shared<Sprite>(Sprite{"ui/i.png"}); },
       {"image", "icon"}, 15, 2, 0},
  };
  for (const Case& c : cases) {
    // A new world for each case keeps the items of one out of the count of the next.
    World w;
    w.provide(std::make_unique<Input>());
    w.provide(std::make_unique<Ui>(w));
    GameObject& canvas = w.createObject("Canvas");
    canvas.addComponent<Canvas>();
    canvas.addComponent<RectTransform>();
    GameObject& o = w.createObject("Thing", &canvas);
    auto& r = o.addComponent<RectTransform>();
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    r.sizeDelta = {100, 50};
    auto& image = o.addComponent<Image>();
    image.color = {0.2f, 0.4f, 0.8f, 1};
    // Runs after the common setup, so a case can override size, colour or anchors before the
    // capture is taken.
    c.make(o, image, r);
    std::vector<UiItem> items = SceneCapture(w).ui().items;
    // Stops the test on a mismatch, because the loop indexes the expected names by the position of
    // the drawn items.
    ASSERT_EQ(items.size(), c.items.size()) << c.name;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const auto& item = std::get<UiImage>(items[i].content);
      if (c.items[i] == "shadow") {
        EXPECT_GT(item.shape.blur, 0) << c.name;
      } else if (c.items[i] == "track") {
        // A track is recognised by being fainter than the image that lies on it.
        EXPECT_LT(item.color.a, image.color.a) << c.name;
      } else if (c.items[i] == "icon") {
        // No asset root is set on this world, so the path comes out as it was given.
        EXPECT_EQ(item.sprite, "ui/i.png") << c.name;
      } else {
        EXPECT_FLOAT_EQ(item.shape.radius, c.radius) << c.name;
        EXPECT_FLOAT_EQ(item.shape.border, c.border) << c.name;
        EXPECT_FLOAT_EQ(item.shape.ring, c.ring) << c.name;
      }
    }
  }
}

// An icon keeps inside its image wherever it is placed, square, and beside or above a label.
TEST(UiTheme, IconsLieInsideTheirImageByPlacement) {
  const Rect r{100, 200, 240, 80};
  for (IconPlacement p : {IconPlacement::Center, IconPlacement::Left, IconPlacement::Top}) {
    Rect i = uiTheme::iconRect(r, p);
    EXPECT_EQ(i.width, i.height);
    EXPECT_GE(i.x, r.x);
    EXPECT_GE(i.y, r.y);
    EXPECT_LE(i.x + i.width, r.x + r.width);
    EXPECT_LE(i.y + i.height, r.y + r.height);
  }
  // The image's middle is at x = 220, so the icon's left edge has to lie below 172.
  EXPECT_LT(uiTheme::iconRect(r, IconPlacement::Left).x + 48, r.x + r.width / 2);       // clear of a centred word
  // y counts upward, so an icon placed above the label has the larger y.
  EXPECT_GT(uiTheme::iconRect(r, IconPlacement::Top).y, uiTheme::iconRect(r, IconPlacement::Center).y);
}

// A light text gets a dark shadow under it; a dark one none.
TEST(UiTheme, LightTextsCastAShadow) {
  std::vector<UiItem> items;
  // The shadow is appended before the text itself, so it is drawn beneath it.
  uiTheme::addText({{0, 0, 100, 40}, "Go", 28, kWhite}, 3, items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_LT(std::get<UiText>(items[0].content).color.r, 0.1f);
  EXPECT_EQ(std::get<UiText>(items[1].content).color, kWhite);
  // addText() appends to the list, so without this the second count would include the first two
  // items.
  items.clear();
  uiTheme::addText({{0, 0, 100, 40}, "Go", 28, kBlack}, 3, items);
  EXPECT_EQ(items.size(), 1u);
}

}  // namespace
