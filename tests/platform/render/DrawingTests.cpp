// The renderers drawing into an offscreen window: colours, the sky and the ground, translucency,
// culling, shadows, image fills and text. The offscreen video driver needs no display.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/GlWindow.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiRenderer.h"
#include "platform/render/ViewMath.h"

using namespace platform;

namespace {

constexpr int kWidth = 640, kHeight = 360;  // half the reference screen

using Rgba = std::array<std::uint8_t, 4>;

Rgba bytes(Color c) {
  auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {b(c.r), b(c.g), b(c.b), 255};
}

::testing::AssertionResult near(Rgba actual, Rgba expected, int tolerance = 2) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(actual[i] - expected[i]) > tolerance)
      return ::testing::AssertionFailure() << "(" << +actual[0] << ", " << +actual[1] << ", " << +actual[2] << ") is not ("
                                           << +expected[0] << ", " << +expected[1] << ", " << +expected[2] << ")";
  return ::testing::AssertionSuccess();
}

class Drawing : public ::testing::Test {
protected:
  // One window and renderer pair for the whole program, never closed: closing the video system
  // unloads the GL driver, whose own allocations would then read as leaks.
  static void SetUpTestSuite() {
    if (window_) return;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window_ = new GlWindow({"render tests", kWidth, kHeight, false});
    scene_ = new SceneRenderer();
    ui_ = new UiRenderer();
  }

  // Lit evenly by white ambient light and no sun, without fog: a surface shows its own colour.
  static SceneFrame evenlyLit() {
    SceneFrame f;
    f.view = {{0, 0, -3}, Quat{1, 0, 0, 0}, 60, 0.3f, 100, kWidth, kHeight};
    f.environment.sunColor = kBlack;
    f.environment.skyAmbient = f.environment.groundAmbient = kWhite;
    f.environment.fogStart = f.environment.fogEnd = 1000;
    f.environment.skyTop = f.environment.skyHorizon = f.environment.skyBottom = {0, 0, 1, 1};
    return f;
  }
  static DrawItem item(Shape shape, Vec3 at, Vec3 scale, Color color) {
    return {shape, glm::scale(glm::translate(glm::mat4(1), at), scale), color};
  }
  Pixels drawScene(const SceneFrame& f, int quality = 2) {
    scene_->setQuality(qualityLevelOf(quality));
    scene_->draw(f);
    return window_->readPixels();
  }
  Pixels drawUi(const UiFrame& f) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui_->draw(f, kWidth, kHeight);
    return window_->readPixels();
  }
  // The window pixel (from the top) where a world point is seen.
  static std::pair<int, int> pixelOf(const View& v, Vec3 world) {
    glm::vec4 clip = viewProjection(v) * glm::vec4(world, 1);
    Vec2 ndc = Vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth), static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
  }

  static GlWindow* window_;
  static SceneRenderer* scene_;
  static UiRenderer* ui_;
};

GlWindow* Drawing::window_ = nullptr;
SceneRenderer* Drawing::scene_ = nullptr;
UiRenderer* Drawing::ui_ = nullptr;

TEST_F(Drawing, ABoxShowsItsColourAtTheCentreAtEveryQualityLevel) {
  SceneFrame f = evenlyLit();
  Color orange{0.8f, 0.3f, 0.1f, 1};
  f.items.push_back(item(Shape::Box, {0, 0, 0}, {1, 1, 1}, orange));
  for (int quality = 0; quality < 5; ++quality) {
    Pixels p = drawScene(f, quality);
    EXPECT_TRUE(near(p.at(kWidth / 2, kHeight / 2), bytes(orange))) << "quality " << quality;
    EXPECT_TRUE(near(p.at(5, 5), bytes({0, 0, 1, 1}))) << "quality " << quality << ": the sky around it";
  }
}

TEST_F(Drawing, EveryShapeFacesOutwardAndIsCulledFromInside) {
  for (Shape shape : {Shape::Box, Shape::Sphere, Shape::Capsule, Shape::Cylinder}) {
    SceneFrame f = evenlyLit();
    f.items.push_back(item(shape, {0, 0, 0}, {1, 1, 1}, kRed));
    EXPECT_TRUE(near(drawScene(f).at(kWidth / 2, kHeight / 2), bytes(kRed))) << "outside shape " << static_cast<int>(shape);
    f.items[0] = item(shape, {0, 0, -3}, {3, 3, 3}, kRed);  // the view inside it
    EXPECT_TRUE(near(drawScene(f).at(kWidth / 2, kHeight / 2), bytes({0, 0, 1, 1}))) << "inside shape " << static_cast<int>(shape);
  }
}

TEST_F(Drawing, SkyAboveTheHorizonAndGroundBelow) {
  SceneFrame f = evenlyLit();
  f.view.position = {0, 1.7f, 0};
  f.environment.skyTop = {0.2f, 0.4f, 0.9f, 1};
  f.environment.skyHorizon = {0.8f, 0.9f, 1, 1};
  Color grass{0.2f, 0.6f, 0.2f, 1};
  f.items.push_back(item(Shape::Plane, {0, 0, 0}, {500, 1, 500}, grass));
  Pixels p = drawScene(f);
  EXPECT_TRUE(near(p.at(kWidth / 2, kHeight - 2), bytes(grass)));
  Rgba top = p.at(kWidth / 2, 1), justAbove = p.at(kWidth / 2, kHeight / 2 - 3);
  EXPECT_GT(top[2], top[0] + 80) << "deep blue overhead";
  EXPECT_GT(justAbove[0], top[0] + 60) << "pale toward the horizon";
}

// Far items: a round one small on screen (drawn coarse) still shows at its centre, one reaching
// back past the fog's end is drawn in the fog's colour, one whose bounds lie wholly past it leaves the sky.
TEST_F(Drawing, FarItemsShowTheirColourOrTheFogsUntilWhollyPastTheFogsEnd) {
  struct Case {
    float distance;
    float radius;
    Color expected;
  };
  Color fog{0, 1, 0, 1};
  for (Case c : {Case{40, 0.15f, kRed}, {54.6f, 5, fog}, {70, 5, {0, 0, 1, 1}}}) {
    SceneFrame f = evenlyLit();
    f.view.farClip = 200;
    f.environment.fogStart = 45;
    f.environment.fogEnd = 50;
    f.environment.fogColor = fog;
    f.items.push_back(item(Shape::Sphere, {0, 0, c.distance - 3}, Vec3(2 * c.radius), kRed));
    // The nearest point of the one reaching past the fog's end is a little short of it, so not
    // quite wholly fogged.
    EXPECT_TRUE(near(drawScene(f).at(kWidth / 2, kHeight / 2), bytes(c.expected), 25)) << "at " << c.distance << " m";
  }
}

TEST_F(Drawing, TranslucentItemsBlendOverOpaqueOnesWhateverTheirOrder) {
  SceneFrame f = evenlyLit();
  f.items.push_back(item(Shape::Box, {0, 0, 0}, {1, 1, 1}, {0, 0, 1, 0.5f}));  // nearer, listed first
  f.items.push_back(item(Shape::Box, {0, 0, 3}, {4, 4, 1}, kRed));
  EXPECT_TRUE(near(drawScene(f).at(kWidth / 2, kHeight / 2), {128, 0, 128, 255}));
}

TEST_F(Drawing, TheSunCastsShadowsWhenTheQualityLevelHasThem) {
  SceneFrame f;
  f.view = {{0, 12, 0}, quatFromEuler({90, 0, 0}), 60, 0.3f, 100, kWidth, kHeight};  // looking down, +x to the right
  f.environment.sunDirection = {1, -1, 0};
  f.environment.fogStart = f.environment.fogEnd = 1000;
  f.items.push_back(item(Shape::Plane, {0, 0, 0}, {40, 1, 40}, kWhite));
  f.items.push_back(item(Shape::Box, {0, 1, 0}, {1, 2, 1}, kWhite));
  auto [sx, sy] = pixelOf(f.view, {1.6f, 0, 0});  // in the box's shadow
  auto [lx, ly] = pixelOf(f.view, {-2.5f, 0, 0});
  for (int quality : {1, 2}) {
    Pixels p = drawScene(f, quality);
    EXPECT_LT(p.at(sx, sy)[0] + 40, p.at(lx, ly)[0]) << "quality " << quality;
  }
  Pixels none = drawScene(f, 0);
  EXPECT_TRUE(near(none.at(sx, sy), none.at(lx, ly)));
}

// Flat things are left out of the shadow map; a thin wall standing up still casts.
TEST_F(Drawing, AThinUprightWallCastsAShadow) {
  SceneFrame f;
  f.view = {{0, 12, 0}, quatFromEuler({90, 0, 0}), 60, 0.3f, 100, kWidth, kHeight};
  f.environment.sunDirection = {1, -1, 0};
  f.environment.fogStart = f.environment.fogEnd = 1000;
  f.items.push_back(item(Shape::Box, {0, -0.5f, 0}, {40, 1, 40}, kWhite));  // a ground slab
  f.items.push_back(item(Shape::Box, {0, 1, 0}, {0.1f, 2, 6}, kWhite));
  auto [sx, sy] = pixelOf(f.view, {1.2f, 0, 0});
  auto [lx, ly] = pixelOf(f.view, {-2.5f, 0, 0});
  Pixels p = drawScene(f, 2);
  EXPECT_LT(p.at(sx, sy)[0] + 40, p.at(lx, ly)[0]);
}

// The shipped material table and a texel of one of its textures, as the file holds it.
class Materials : public Drawing {
protected:
  static void SetUpTestSuite() {
    Drawing::SetUpTestSuite();
    table_ = std::make_shared<MaterialTable>(MaterialTable::load(SCHOOLYARD_SOURCE_ASSETS));
  }
  static const Material& material(const std::string& name) { return table_->materials()[static_cast<std::size_t>(index(name))]; }
  static int index(const std::string& name) {
    auto i = table_->find(name);
    if (!i) throw std::runtime_error("no material " + name);
    return *i;
  }
  static Color texel(const Material& m, int column, int row) {
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data(stbi_load(m.texture.c_str(), &w, &h, &channels, 4), stbi_image_free);
    if (!data) throw std::runtime_error("cannot read " + m.texture.string());
    const unsigned char* t = data.get() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(column)) * 4;
    return {t[0] / 255.0f, t[1] / 255.0f, t[2] / 255.0f, 1};
  }
  static inline std::shared_ptr<const MaterialTable> table_;
};

// Close above a textured floor, looking down: each texel covers many pixels, so a texel's centre
// shows the file's texel times the item's colour, repeated every tile along x and z.
TEST_F(Materials, ATextureSamplesToItsTexelsTintedAndRepeatsEveryTile) {
  const Material& brick = material("brick");
  SceneFrame f = evenlyLit();
  f.view = {{0, 1, 0}, quatFromEuler({90, 0, 0}), 10, 0.3f, 100, kWidth, kHeight};
  f.materials = table_;
  Color tint{0.9f, 0.6f, 0.5f, 1};
  f.items.push_back({Shape::Plane, glm::scale(glm::mat4(1), Vec3(40, 1, 40)), tint, index("brick")});
  const int size = 256;
  Pixels p = drawScene(f);
  struct Case {
    int column, row;  // a mortar texel and a brick texel, one of them a tile away
    int tiles;
  };
  for (Case c : {Case{1, 1, 0}, Case{10, 12, 0}, Case{250, 16, -1}}) {
    float u = (static_cast<float>(c.column) + 0.5f) / size, v = (static_cast<float>(c.row) + 0.5f) / size;
    Vec3 at{(u + static_cast<float>(c.tiles)) * brick.tile, 0, v * brick.tile};
    Color t = texel(brick, c.column, c.row);
    auto [x, y] = pixelOf(f.view, at);
    EXPECT_TRUE(near(p.at(x, y), bytes({t.r * tint.r, t.g * tint.g, t.b * tint.b, 1}), 3)) << c.column << ", " << c.row;
  }
  EXPECT_FALSE(near(bytes(texel(brick, 1, 1)), bytes(texel(brick, 10, 12)), 20)) << "the texels compared differ";
}

// The sun straight behind the view: its highlight on a shiny floor shows from Medium up, not at Low.
TEST_F(Materials, TheSunsHighlightShowsFromMediumQualityUp) {
  SceneFrame f = evenlyLit();
  f.view = {{0, 4, 0}, quatFromEuler({90, 0, 0}), 30, 0.3f, 100, kWidth, kHeight};
  f.environment.sunDirection = {0, -1, 0};
  f.environment.sunColor = {0.5f, 0.5f, 0.5f, 1};
  f.environment.skyAmbient = f.environment.groundAmbient = {0.3f, 0.3f, 0.3f, 1};
  f.materials = table_;
  f.items.push_back({Shape::Plane, glm::scale(glm::mat4(1), Vec3(40, 1, 40)), kWhite, index("tiles")});
  Rgba medium = drawScene(f, 2).at(kWidth / 2, kHeight / 2), low = drawScene(f, 1).at(kWidth / 2, kHeight / 2);
  EXPECT_GT(medium[0], low[0] + 30) << +medium[0] << " against " << +low[0];
}

// Looking over a pool toward the horizon: the water moves with the frame's time, the same frame
// draws the same pixels, and the far water, seen at a grazing angle, mirrors the sky.
TEST_F(Materials, WaterMovesWithTimeMirrorsTheSkyAtGrazingAnglesAndDrawsTheSameFrameAlike) {
  SceneFrame f = evenlyLit();
  f.view = {{0, 2, 0}, quatFromEuler({20, 0, 0}), 60, 0.3f, 1000, kWidth, kHeight};
  Color sky{0.7f, 0.8f, 0.95f, 1};
  f.environment.skyTop = f.environment.skyHorizon = f.environment.skyBottom = sky;
  f.materials = table_;
  Color pool{0.1f, 0.35f, 0.5f, 1};
  f.items.push_back({Shape::Plane, glm::scale(glm::mat4(1), Vec3(400, 1, 400)), pool, index("water")});
  f.time = 3;
  Pixels first = drawScene(f), again = drawScene(f);
  EXPECT_EQ(first.rgba, again.rgba);
  f.time = 4;
  Pixels later = drawScene(f);
  EXPECT_NE(first.rgba, later.rgba);
  auto [nx, ny] = pixelOf(f.view, {0, 0, 3});
  auto [fx, fy] = pixelOf(f.view, {0, 0, 150});
  Rgba below = first.at(nx, ny), far = first.at(fx, fy);
  EXPECT_GT(far[0], below[0] + 60) << "far: " << +far[0] << ", below: " << +below[0];
  EXPECT_TRUE(near(far, bytes(sky), 40));
}

UiFrame oneItem(UiItem item) {
  UiFrame f;
  f.items.push_back(std::move(item));
  return f;
}

// The share of the window rectangle whose pixels are `colour`.
double coverage(const Pixels& p, Rect window, Rgba colour) {
  int covered = 0, all = 0;
  for (int y = static_cast<int>(window.y); y < static_cast<int>(window.y + window.height); ++y)
    for (int x = static_cast<int>(window.x); x < static_cast<int>(window.x + window.width); ++x, ++all)
      covered += near(p.at(x, kHeight - 1 - y), colour) ? 1 : 0;
  return static_cast<double>(covered) / all;
}

TEST_F(Drawing, AnImageShowsItsFillAmountByItsMethod) {
  struct Case {
    FillMethod method;
    float fill;
    Vec2 inside, outside;  // reference pixels
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0.5f, {150, 200}, {250, 200}},
      {FillMethod::Vertical, 0.25f, {200, 110}, {200, 200}},
      {FillMethod::Radial, 0.25f, {250, 250}, {150, 250}},  // the upper right quarter
      {FillMethod::Radial, 0.6f, {190, 120}, {150, 250}},  // past the bottom, short of the left
      {FillMethod::Radial, 1, {150, 250}, {50, 50}},
  };
  Rect rect{100, 100, 200, 200};  // reference pixels: 50, 50, 100, 100 in the window
  Color green{0, 1, 0, 1};
  for (const Case& c : cases) {
    Pixels p = drawUi(oneItem({0, UiImage{rect, green, "", c.fill, c.method}}));
    EXPECT_NEAR(coverage(p, {50, 50, 100, 100}, bytes(green)), c.fill, 0.02) << static_cast<int>(c.method) << " " << c.fill;
    auto at = [&](Vec2 r) { return p.at(static_cast<int>(r.x / 2), kHeight - 1 - static_cast<int>(r.y / 2)); };
    EXPECT_TRUE(near(at(c.inside), bytes(green))) << static_cast<int>(c.method) << " " << c.fill;
    EXPECT_TRUE(near(at(c.outside), {0, 0, 0, 255})) << static_cast<int>(c.method) << " " << c.fill;
  }
}

TEST_F(Drawing, LaterItemsAndHigherOrdersLieOnTopAndTheBarsStayEmpty) {
  UiFrame f;
  f.items.push_back({0, UiImage{{0, 0, 1280, 720}, kRed, ""}});
  f.items.push_back({0, UiImage{{0, 0, 640, 720}, {0, 0, 1, 1}, ""}});
  f.items.push_back({0, UiImage{{-500, -500, 3000, 3000}, {0, 1, 0, 0.5f}, ""}});
  Pixels p = drawUi(f);
  EXPECT_TRUE(near(p.at(10, 10), {0, 128, 128, 255}));
  EXPECT_TRUE(near(p.at(kWidth - 10, 10), {128, 128, 0, 255}));

  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ui_->draw(oneItem({0, UiImage{{0, 0, 1280, 720}, kRed, ""}}), kWidth, kWidth);  // a square: bars above and below
  Pixels square = window_->readPixels();
  EXPECT_TRUE(near(square.at(kWidth / 2, kHeight / 2), bytes(kRed)));
}

TEST_F(Drawing, AnOutlineFramesItsRectangle) {
  Pixels p = drawUi(oneItem({0, UiOutline{{100, 100, 200, 100}, kWhite, 4}}));  // window: 50..150 by 50..100
  EXPECT_TRUE(near(p.at(49, kHeight - 75), bytes(kWhite))) << "left edge";
  EXPECT_TRUE(near(p.at(100, kHeight - 101), bytes(kWhite))) << "top edge";
  EXPECT_TRUE(near(p.at(100, kHeight - 75), {0, 0, 0, 255})) << "inside";
  EXPECT_TRUE(near(p.at(40, kHeight - 75), {0, 0, 0, 255})) << "outside";
}

// Shaped images by their signed distance: rounded corners stay clear, a ring's middle stays clear,
// a border darkens the edge, and a blurred edge fades.
TEST_F(Drawing, ShapedImagesRoundRingBorderAndBlurTheirRectangle) {
  const Rect rect{100, 100, 200, 200};  // window: 50..150 both ways
  const Color green{0, 1, 0, 1};
  auto draw = [&](UiShape shape) {
    Pixels p = drawUi(oneItem({0, UiImage{rect, green, "", 1, FillMethod::Horizontal, shape}}));
    return [p](int x, int y) { return p.at(x, kHeight - 1 - y); };
  };
  auto rounded = draw({40});
  EXPECT_TRUE(near(rounded(51, 51), {0, 0, 0, 255})) << "the corner is cut";
  EXPECT_TRUE(near(rounded(100, 51), bytes(green))) << "the edge's middle stays";
  auto ring = draw({100, 20});
  EXPECT_TRUE(near(ring(100, 100), {0, 0, 0, 255})) << "the ring's middle";
  EXPECT_TRUE(near(ring(100, 55), bytes(green))) << "on the ring";
  EXPECT_TRUE(near(ring(52, 52), {0, 0, 0, 255})) << "outside the circle";
  auto bordered = draw({0, 0, 4});
  EXPECT_LT(bordered(51, 100)[1], 200) << "the border is darker";
  EXPECT_TRUE(near(bordered(100, 100), bytes(green)));
  auto blurred = draw({0, 0, 0, 40});
  EXPECT_LT(blurred(52, 100)[1], 180) << "the edge fades";
  EXPECT_TRUE(near(blurred(100, 100), bytes(green)));
}

// A translucent shaped box is one even colour away from its edges: however it is drawn, no pixel
// there is missed or blended twice. `from`: window pixels in from the edge where that starts.
TEST_F(Drawing, ATranslucentShapedBoxIsEvenAwayFromItsEdges) {
  struct Case {
    UiShape shape;
    int from;
  };
  const Case cases[] = {{{40, 0, 4}, 5}, {{0, 0, 0, 20}, 5}, {{}, 1}};
  const Color glass{0.2f, 0.8f, 0.4f, 0.5f};
  for (const Case& c : cases) {
    // Window: 50.5..200.5 by 50.5..150.5, off whole pixels.
    Pixels p = drawUi(oneItem({0, UiImage{{101, 101, 300, 200}, glass, "", 1, FillMethod::Horizontal, c.shape}}));
    auto at = [&](int x, int y) { return p.at(x, kHeight - 1 - y); };
    const Rgba middle = at(125, 100);
    EXPECT_TRUE(near(middle, {26, 102, 51, 255})) << c.shape.radius;
    for (int x = 51 + c.from; x < 200 - c.from; ++x) ASSERT_EQ(at(x, 100), middle) << "x " << x << " radius " << c.shape.radius;
    for (int y = 51 + c.from; y < 150 - c.from; ++y) ASSERT_EQ(at(125, y), middle) << "y " << y << " radius " << c.shape.radius;
  }
}

// A picture is tinted by its colour; one white all over shows the colour alone.
TEST_F(Drawing, APictureIsTintedByItsColour) {
  const std::string ui = std::string(SCHOOLYARD_SOURCE_ASSETS) + "/ui/";
  const Color tint{1, 1, 0.5f, 1};
  auto centre = [&](const std::string& file) {
    return drawUi(oneItem({0, UiImage{{100, 100, 256, 256}, tint, ui + file}})).at(114, kHeight - 1 - 114);  // 1:1
  };
  EXPECT_TRUE(near(centre("icons/coin.png"), {255, 237, 70, 255})) << "the coin's middle is (255, 237, 140)";
  EXPECT_TRUE(near(centre("white.png"), bytes(tint)));
}

// The bounding box (window pixels from the top: left, top, right, bottom) of the pixels that are
// not black, and whether the text colour is among them.
struct Ink {
  int left = kWidth, top = kHeight, right = -1, bottom = -1;
  bool fullColour = false;
};
Ink inkOf(const Pixels& p, Rgba colour) {
  Ink ink;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      Rgba c = p.at(x, y);
      if (c[0] + c[1] + c[2] == 0) continue;
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
      ink.fullColour = ink.fullColour || near(c, colour);
    }
  return ink;
}

TEST_F(Drawing, TextLiesInsideItsRectangleInItsColourByAlignment) {
  Rect rect{200, 200, 600, 300};  // window: x 100..400, from the top 110..260
  Color yellow{1, 0.8f, 0, 1};
  for (int a = 0; a < 9; ++a) {
    Pixels p = drawUi(oneItem({0, UiText{rect, "Schoolyard", 48, yellow, static_cast<TextAlignment>(a), true}}));
    Ink ink = inkOf(p, bytes(yellow));
    ASSERT_GE(ink.right, 0) << "alignment " << a;
    EXPECT_TRUE(ink.fullColour) << "alignment " << a;
    EXPECT_GE(ink.left, 100);
    EXPECT_LE(ink.right, 400);
    EXPECT_GE(ink.top, 110);
    EXPECT_LE(ink.bottom, 260);
    double centreX = (ink.left + ink.right) / 2.0, centreY = (ink.top + ink.bottom) / 2.0;
    EXPECT_NEAR((centreX - 100) / 300, 0.5 + 0.35 * (a % 3 - 1), 0.15) << "alignment " << a;
    EXPECT_NEAR((centreY - 110) / 150, 0.5 + 0.4 * (a / 3 - 1), 0.15) << "alignment " << a;
  }
}

TEST_F(Drawing, ATextDrawnAgainWithOtherWordsShowsThem) {
  Rect rect{200, 200, 600, 300};
  Color white = kWhite;
  Ink first = inkOf(drawUi(oneItem({0, UiText{rect, "I", 48, white, TextAlignment::UpperLeft, true}})), bytes(white));
  Ink second = inkOf(drawUi(oneItem({0, UiText{rect, "WWWW", 48, white, TextAlignment::UpperLeft, true}})), bytes(white));
  EXPECT_GT(second.right - second.left, 4 * (first.right - first.left));
}

TEST_F(Drawing, ATextInARectangleScaledToNothingShowsNothing) {
  Color white = kWhite;
  Ink ink = inkOf(drawUi(oneItem({0, UiText{{640, 360, 0, 0}, "Up | left stick", 24, white, TextAlignment::LowerCenter, true}})),
                  bytes(white));
  EXPECT_LT(ink.right, 0);
}

TEST_F(Drawing, WrappedTextBreaksAtSpacesToFitItsWidth) {
  Rect narrow{200, 200, 300, 300};  // window: x 100..250
  const std::string words = "one two three four";
  Color white = kWhite;
  Ink wrapped = inkOf(drawUi(oneItem({0, UiText{narrow, words, 40, white, TextAlignment::UpperLeft, true}})), bytes(white));
  Ink oneLine = inkOf(drawUi(oneItem({0, UiText{narrow, words, 40, white, TextAlignment::UpperLeft, false}})), bytes(white));
  EXPECT_LE(wrapped.right, 250);
  EXPECT_GT(oneLine.right, 250);
  EXPECT_GT(wrapped.bottom - wrapped.top, 2 * (oneLine.bottom - oneLine.top));
}

}  // namespace
