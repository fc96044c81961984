// What a person sees in the window: frames of the menu and of levels in play, read back from the
// offscreen window's back buffer and compared with what the content asks for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "Probes.h"
#include "app/Runner.h"
#include "app/window/WindowView.h"
#include "platform/core/Camera.h"
#include "platform/core/Renderer.h"
#include "platform/core/World.h"
#include "platform/render/ViewMath.h"
#include "platform/ui/Button.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

namespace {

using probes::Rgb;

constexpr double kFps = 60;

class FrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  // Opens a `width` x `height` window and the run in it; the reason when no OpenGL context can be
  // made here.
  std::optional<std::string> start(int width, int height, app::RunOptions o) {
    try {
      view_.emplace(app::WindowOptions{width, height, false});
    } catch (const app::WindowError& e) {
      return std::string(e.what());
    }
    o.profile = profile_.path();
    o.fps = kFps;
    game_ = std::make_unique<app::HeadlessGame>(o, trace_);
    return std::nullopt;
  }
  // The menu, with the policy accepted.
  static app::RunOptions menu() {
    app::RunOptions o;
    o.scene = 1;
    o.presets = {{"PrivacyPolicy", "int", "1"}};
    return o;
  }
  // Level `level` of the gameplay scene, with the policy accepted.
  static app::RunOptions level(int level) {
    app::RunOptions o;
    o.scene = 2;
    o.presets = {{"SelectedLevel", "int", std::to_string(level)}, {"PrivacyPolicy", "int", "1"}};
    return o;
  }

  platform::World& world() { return game_->world(); }
  bool shown(const std::string& path) {
    auto* o = world().findPath(path);
    return o && o->activeInHierarchy();
  }
  platform::GameObject& object(const std::string& path) {
    auto* o = world().findPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  bool runUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < seconds * kFps; ++i) {
      game_->frame();
      if (done()) return true;
    }
    return false;
  }
  void run(double seconds) {
    runUntil([] { return false; }, seconds);
  }
  void inject(app::InputAction a) { game_->inject(std::move(a)); }
  void tap(const std::string& path) {
    app::InputAction a;
    a.kind = app::InputAction::Kind::Tap;
    a.target = path;
    inject(a);
  }

  // The frame of the world as it is now, drawn and read back before it would be shown.
  platform::Pixels draw() {
    view_->render(world());
    return platform::readBackBuffer(view_->window().drawableWidth(), view_->window().drawableHeight());
  }
  // Where the UI element at `path` lies in the window.
  probes::Area areaOf(const std::string& path, int inset) {
    return probes::onWindow(view_->placement(world()), object(path).getComponent<platform::RectTransform>()->screenRect(),
                            inset);
  }

  testing_support::TempDir profile_;
  std::ostringstream trace_;
  std::optional<app::WindowView> view_;  // before the game: the device reads the window
  std::unique_ptr<app::HeadlessGame> game_;
};

#define START_OR_SKIP(...)                                                          \
  if (auto why = start(__VA_ARGS__)) GTEST_SKIP() << "no OpenGL context here: " << *why

// A window of another shape than the UI's: the menu lies between bars, every button fills its
// rectangle with its colour and the title's glyphs are drawn in the text's colour inside its own.
TEST_F(FrameTest, TheMenuDrawsEachButtonAndTheTitleWhereTheirRectanglesLie) {
  START_OR_SKIP(960, 720, menu());
  ASSERT_TRUE(runUntil([&] { return shown("Canvas/Menu/PlayButton"); }, 10));
  run(0.5);
  const platform::Pixels frame = draw();

  int buttons = 0;
  for (auto& child : object("Canvas/Menu").children()) {
    const auto* image = child->getComponent<platform::Image>();
    if (!child->activeInHierarchy() || !child->getComponent<platform::Button>() || !image) continue;
    ++buttons;
    const std::string path = "Canvas/Menu/" + child->name();
    EXPECT_TRUE(probes::near(probes::commonest(frame, areaOf(path, 4)), probes::rgb(image->color), 3))
        << path << " shows " << probes::commonest(frame, areaOf(path, 4)) << ", its colour is "
        << probes::rgb(image->color);
  }
  EXPECT_GE(buttons, 6);

  const Rgb ink = probes::rgb(object("Canvas/Menu/Title").getComponent<platform::Text>()->color);
  EXPECT_GT(probes::share(frame, areaOf("Canvas/Menu/Title", 0), ink, 8), 0.03) << "title ink " << ink;
  const probes::Area bar{0, 0, frame.width, 80};  // above the letterboxed UI: 720 - 960 * 9 / 16 = 180, half each side
  EXPECT_EQ(probes::share(frame, bar, ink, 8), 0);
}

// The focus highlight frames the focused button once a key is pressed, and a mouse press hides it.
TEST_F(FrameTest, AKeyShowsTheFocusHighlightAndAPointerPressHidesIt) {
  START_OR_SKIP(960, 720, menu());
  ASSERT_TRUE(runUntil([&] { return shown("Canvas/Menu/PlayButton"); }, 10));
  run(0.5);
  const auto* focused = world().get<platform::Focus>().focused();
  ASSERT_NE(focused, nullptr);
  const Rgb gold = probes::rgb(platform::UiOutline{}.color);
  auto highlighted = [&](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_KEYDOWN) e.key.keysym.sym = SDLK_LSHIFT;
    if (type == SDL_MOUSEBUTTONDOWN) e.button = {SDL_MOUSEBUTTONDOWN, 0, 0, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, 1, 1};
    SDL_PushEvent(&e);
    std::vector<app::InputAction> actions;
    view_->poll(world(), actions);
    const platform::Pixels frame = draw();
    return probes::share(frame, probes::onWindow(view_->placement(world()), focused->getComponent<platform::RectTransform>()->screenRect(), -3), gold, 8);
  };
  EXPECT_EQ(highlighted(SDL_FIRSTEVENT), 0) << "no highlight before a key";
  EXPECT_GT(highlighted(SDL_KEYDOWN), 0.02);
  EXPECT_EQ(highlighted(SDL_MOUSEBUTTONDOWN), 0);
}

// The camera that draws: of the enabled cameras on active objects, the highest depth.
const platform::Camera* drawingCamera(const platform::World& world) {
  const platform::Camera* best = nullptr;
  std::function<void(const platform::GameObject&)> visit = [&](const platform::GameObject& o) {
    if (!o.activeSelf()) return;
    const auto* c = o.getComponent<platform::Camera>();
    if (c && c->enabled() && (!best || c->depth > best->depth)) best = c;
    for (auto& child : o.children()) visit(*child);
  };
  for (auto& root : world.roots()) visit(*root);
  return best;
}

struct Projection {
  glm::mat4 worldToClip;
  int width, height;
  // The window pixel (origin top left) a world point lands on.
  std::pair<int, int> pixelOf(platform::Vec3 p) const {
    glm::vec4 clip = worldToClip * glm::vec4(p, 1);
    float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width);
    float y = (0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(height);
    return {static_cast<int>(x), static_cast<int>(y)};
  }
};

Projection projectionOf(const platform::Camera& c, int width, int height) {
  platform::View v{c.transform().position(), c.transform().rotation(), c.fieldOfView, c.nearClipPlane, c.farClipPlane,
                   width, height};
  return {platform::viewProjection(v), width, height};
}

struct LevelCase {
  const char* name;
  int level;
  const char* player;    // the player's figure in play
  const char* controls;  // shown once the level is playable
  const char* ground;    // what the player stands on
  friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }
};

class LevelFrame : public FrameTest, public ::testing::WithParamInterface<LevelCase> {};

// The first frame the player can play in, past the objective dialog: the sky above the horizon of
// the camera that draws, the ground below the player's feet in the ground's colour, and the
// player's figure in its colour where its position projects.
TEST_P(LevelFrame, IsDrawnFromItsCameraWithSkyGroundAndThePlayer) {
  const LevelCase& c = GetParam();
  START_OR_SKIP(640, 360, level(c.level));
  ASSERT_TRUE(runUntil([&] { return shown("Canvas/ObjectiveDialog/OkButton"); }, 60));
  tap("Canvas/ObjectiveDialog/OkButton");
  ASSERT_TRUE(runUntil([&] { return shown(c.controls) && shown(c.player) && !shown("Canvas/ObjectiveDialog"); }, 60));
  const platform::Pixels frame = draw();

  const platform::Camera* camera = drawingCamera(world());
  ASSERT_NE(camera, nullptr);
  const Projection view = projectionOf(*camera, frame.width, frame.height);
  const platform::Transform& eye = camera->transform();
  const platform::Vec3 ahead = glm::normalize(platform::Vec3{eye.forward().x, 0, eye.forward().z});

  const int horizon = view.pixelOf(eye.position() + ahead * 900.0f).second;
  ASSERT_GT(horizon, frame.height / 10) << "the camera looks down past the horizon";
  const Rgb sky = probes::pixel(frame, frame.width / 2, horizon / 2);
  EXPECT_TRUE(sky.b > sky.r + 20 && sky.b >= sky.g) << "above the horizon " << sky;

  const platform::GameObject& player = object(c.player);
  const platform::Vec3 at = player.transform().position();
  // Just in front of the feet (the figure's origin is its middle, 1 m up), on the camera's side.
  const platform::Vec3 toward = glm::normalize(platform::Vec3{eye.position().x - at.x, 0, eye.position().z - at.z});
  auto [gx, gy] = view.pixelOf(at + platform::Vec3{0, -1, 0} + toward * 0.6f);
  ASSERT_GT(gy, horizon);
  const Rgb floor = probes::pixel(frame, gx, gy);
  EXPECT_TRUE(probes::litFrom(floor, object(c.ground).getComponent<platform::Renderer>()->color, 0.2))
      << c.ground << " at (" << gx << ", " << gy << ") shows " << floor;

  auto [px, py] = view.pixelOf(at);
  const Rgb figure = probes::pixel(frame, px, py);
  EXPECT_TRUE(probes::litFrom(figure, player.getComponent<platform::Renderer>()->color, 0.2))
      << "the player at (" << px << ", " << py << ") shows " << figure;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelFrame,
    ::testing::Values(LevelCase{"HurdlesRace", 0, "Levels/Level4/raceMainPlayer", "Levels/Level4/Canvas/Controls/Stick",
                                "Levels/Level4/Track/Surface"},
                      LevelCase{"Swimming", 4, "Levels/Level5/swimMainPlayer",
                                "Levels/Level5/Canvas/SwimControls/SwimPanel/SwimButton", "Levels/Level5/StartDeck"},
                      LevelCase{"FinalRace", 9, "Levels/Level10/race2MainPlayer", "Levels/Level10/Canvas/Controls/Stick",
                                "Levels/Level10/Track/Surface"}),
    [](const auto& c) { return std::string(c.param.name); });

// The countdown's label keeps its colour while time is left and is drawn red in its last 10 s.
TEST_F(FrameTest, TheTimerLabelTurnsRedBelowTenSeconds) {
  START_OR_SKIP(640, 360, level(0));
  ASSERT_TRUE(runUntil([&] { return shown("Canvas/ObjectiveDialog/OkButton"); }, 60));
  tap("Canvas/ObjectiveDialog/OkButton");
  ASSERT_TRUE(runUntil([&] { return !shown("Canvas/ObjectiveDialog") && shown("Canvas/TimerText"); }, 5));
  run(1);
  const Rgb red = probes::rgb(platform::kRed);
  const Rgb ink = probes::rgb(object("Canvas/TimerText").getComponent<platform::Text>()->color);
  ASSERT_FALSE(probes::near(ink, red, 40)) << "the label starts red";
  platform::Pixels frame = draw();
  EXPECT_GT(probes::share(frame, areaOf("Canvas/TimerText", 0), ink, 8), 0.02);
  EXPECT_EQ(probes::share(frame, areaOf("Canvas/TimerText", 0), red, 40), 0);

  app::InputAction last;
  last.kind = app::InputAction::Kind::Set;
  last.target = "Levels/Level4/Timer";
  last.component = "TimerScript";
  last.field = "time";
  last.arg = 10.5;
  inject(last);
  run(1);
  frame = draw();
  EXPECT_GT(probes::share(frame, areaOf("Canvas/TimerText", 0), red, 8), 0.02);
  EXPECT_EQ(probes::share(frame, areaOf("Canvas/TimerText", 0), ink, 8), 0);
}

}  // namespace
