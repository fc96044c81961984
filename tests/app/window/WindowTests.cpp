#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/Runner.h"
#include "app/window/EventMapper.h"
#include "app/window/UiPlacement.h"
#include "app/window/Window.h"
#include "app/window/WindowGame.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "support/TempDir.h"

using testing_support::TempDir;

namespace {

// A step that sums exactly in binary, so the window's real times equal a 64 fps run's.
constexpr double kStep = 1.0 / 64;
constexpr const char* kPolicyAccept = "Canvas/PolicyPanel/AcceptButton";

class WindowGameTest : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    try {
      app::Window probe(app::WindowOptions{64, 64, false});
    } catch (const app::WindowError& e) {
      GTEST_SKIP() << "no OpenGL context here: " << e.what();
    }
  }

  std::unique_ptr<app::WindowGame> open(int width = 1280, int height = 720, int scene = 0) {
    app::PlayOptions o;
    o.profile = profile.path();
    o.window = {width, height, false};
    o.scene = scene;
    o.trace = true;
    o.record = recording;
    return std::make_unique<app::WindowGame>(o, trace);
  }
  static void frames(app::WindowGame& game, int count) {
    for (int i = 0; i < count; ++i) game.frame(kStep);
  }
  static bool runUntil(app::WindowGame& game, const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      game.frame(kStep);
      if (done()) return true;
    }
    return false;
  }
  static bool shown(app::WindowGame& game, const char* path) {
    auto* object = game.game().world().findPath(path);
    return object && object->activeInHierarchy();
  }
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
  static void key(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    push(e);
  }
  // The headless runner's trace of `script` on a fresh profile at 64 fps for `seconds`.
  std::string runnerTrace(const std::string& script, double seconds, int scene = 0) {
    TempDir other;
    app::RunOptions o;
    o.profile = other.path();
    o.fps = 64;
    o.scene = scene;
    o.input = other.write("in.jsonl", script);
    o.trace = "-";
    std::ostringstream out;
    app::HeadlessGame game(o, out);
    game.run(seconds);
    return out.str();
  }
  // The device facts the window's session opened with, as a script line.
  std::string deviceLine() const {
    const std::string text = trace.str(), prefix = "input device ";
    std::size_t at = text.find(prefix) + prefix.size();
    return R"({"at":0,"device":)" + text.substr(at, text.find('\n', at) - at) + "}\n";
  }

  TempDir profile;
  std::optional<std::filesystem::path> recording;
  std::ostringstream trace;
};

// A click and the back key through SDL events trace as the runner's own pointer and key actions
// at the same frames, so the whole traces agree.
TEST_F(WindowGameTest, MouseAndKeyEventsTraceAsTheRunnersActions) {
  auto game = open();
  frames(*game, 10);
  mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  frames(*game, 1);
  mouse(SDL_MOUSEBUTTONUP, 100, 200);
  key(SDL_KEYDOWN, SDLK_SPACE);
  key(SDL_KEYDOWN, SDLK_ESCAPE);
  key(SDL_KEYDOWN, SDLK_LEFT);
  frames(*game, 1);
  key(SDL_KEYUP, SDLK_ESCAPE);
  key(SDL_KEYUP, SDLK_SPACE);
  key(SDL_KEYUP, SDLK_LEFT);
  frames(*game, 5);
  EXPECT_NE(trace.str().find("input pointer down 100 520"), std::string::npos) << trace.str();
  game.reset();  // the game's static instances are first-come: one game at a time

  const std::string script = deviceLine() +
                             "{\"at\":0.15625,\"pointer\":\"down\",\"x\":100,\"y\":520}\n"
                             "{\"at\":0.171875,\"pointer\":\"up\",\"x\":100,\"y\":520}\n"
                             "{\"at\":0.171875,\"vkey\":\"Space\",\"action\":\"press\"}\n"
                             "{\"at\":0.171875,\"key\":\"Escape\",\"action\":\"press\"}\n"
                             "{\"at\":0.171875,\"axis\":\"Horizontal\",\"value\":-1}\n"
                             "{\"at\":0.1875,\"key\":\"Escape\",\"action\":\"release\"}\n"
                             "{\"at\":0.1875,\"vkey\":\"Space\",\"action\":\"release\"}\n"
                             "{\"at\":0.1875,\"axis\":\"Horizontal\",\"value\":0}\n";
  EXPECT_EQ(trace.str(), runnerTrace(script, 18 * kStep));
}

// The UI keeps its screen when the window grows: a click where a button is drawn now still lands
// on it.
TEST_F(WindowGameTest, AfterAResizeAClickAtAButtonsDrawnCentrePressesIt) {
  auto game = open(640, 360);
  ASSERT_TRUE(runUntil(*game, [&] { return shown(*game, kPolicyAccept); }, 64 * 20));
  SDL_SetWindowSize(game->view().window().handle(), 1200, 900);
  frames(*game, 2);
  auto& world = game->game().world();
  platform::Vec2 at = game->view().placement(world).toWindow(
      world.findPath(kPolicyAccept)->getComponent<platform::RectTransform>()->screenRect().center());
  int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
  mouse(SDL_MOUSEBUTTONDOWN, x, y);
  frames(*game, 1);
  mouse(SDL_MOUSEBUTTONUP, x, y);
  frames(*game, 3);
  EXPECT_FALSE(shown(*game, kPolicyAccept)) << trace.str();
}

TEST_F(WindowGameTest, LosingTheFocusDuringALevelOpensThePauseScreen) {
  auto game = open(640, 360, 2);
  frames(*game, 64 * 8);
  ASSERT_FALSE(shown(*game, "Canvas/PauseScreen"));
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(e);
  frames(*game, 2);
  EXPECT_TRUE(shown(*game, "Canvas/PauseScreen"));
  EXPECT_NE(trace.str().find("input focus false"), std::string::npos);
}

// A recorded session (its seed, store, device and steps of uneven length) replays headless to the
// same trace.
TEST_F(WindowGameTest, ARecordedSessionReplaysHeadlessToTheSameTrace) {
  TempDir files;
  recording = files.path() / "session.jsonl";
  {
    app::RunOptions prepare;
    prepare.profile = profile.path();
    prepare.presets = {{"coins", "int", "250"}};
    std::ostringstream ignored;
    app::HeadlessGame(prepare, ignored).run(0);
  }
  {
    auto game = open(800, 600);
    ASSERT_TRUE(runUntil(*game, [&] { return shown(*game, kPolicyAccept); }, 64 * 20));
    for (double step : {0.013, 0.021, 0.0171, 0.009}) game->frame(step);
    auto& world = game->game().world();
    platform::Vec2 at = game->view().placement(world).toWindow(
        world.findPath(kPolicyAccept)->getComponent<platform::RectTransform>()->screenRect().center());
    int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    mouse(SDL_MOUSEBUTTONDOWN, x, y);
    game->frame(0.0123);
    mouse(SDL_MOUSEBUTTONUP, x, y);
    for (double step : {0.031, 0.0166, 0.02}) game->frame(step);
  }
  TempDir fresh;
  app::RunOptions o;
  o.profile = fresh.path();
  o.input = *recording;
  o.trace = "-";
  std::ostringstream replay;
  app::HeadlessGame(o, replay).run(0);
  EXPECT_NE(trace.str().find("prefs set"), std::string::npos);
  EXPECT_EQ(replay.str(), trace.str());
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = code;
  return e;
}

SDL_Event fingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event stickEvent(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

struct MappingCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<std::string> actions;  // formatted, without "at"
  friend void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }
};

class EventMapping : public ::testing::TestWithParam<MappingCase> {};

// A 1600 x 900 window showing a 1280 x 720 UI: scale 1.25, no bars.
TEST_P(EventMapping, GivesTheRunnersActions) {
  app::EventMapper mapper;
  app::WindowRequests requests;
  std::vector<app::InputAction> out;
  for (const SDL_Event& e : GetParam().events) mapper.map(e, app::UiPlacement::fit(1280, 720, 1600, 900), out, requests);
  std::vector<std::string> got;
  for (const auto& a : out) {
    std::string line = app::formatAction(a);
    line.erase(line.find(R"("at":0.0,)"), 9);
    got.push_back(line.substr(1));
  }
  EXPECT_EQ(got, GetParam().actions);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventMapping,
    ::testing::Values(
        MappingCase{"OppositeDirectionsCancel",
                    {keyEvent(SDL_KEYDOWN, SDLK_a), keyEvent(SDL_KEYDOWN, SDLK_RIGHT), keyEvent(SDL_KEYUP, SDLK_a),
                     keyEvent(SDL_KEYDOWN, SDLK_w)},
                    {R"("axis":"Horizontal","value":-1.0})", R"("axis":"Horizontal","value":0.0})",
                     R"("axis":"Horizontal","value":1.0})", R"("axis":"Vertical","value":1.0})"}},
        MappingCase{"GameKeysAreVirtualKeysAndOthersNothing",
                    {keyEvent(SDL_KEYDOWN, SDLK_RSHIFT), keyEvent(SDL_KEYDOWN, SDLK_z), keyEvent(SDL_KEYUP, SDLK_2)},
                    {R"("action":"press","vkey":"RightShift"})", R"("action":"release","vkey":"2"})"}},
        MappingCase{"TheFirstFingerIsThePointerInUiPixels",
                    {fingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.25f), fingerEvent(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
                     fingerEvent(SDL_FINGERMOTION, 8, 0.2f, 0.2f), fingerEvent(SDL_FINGERUP, 7, 0.75f, 1.0f)},
                    {R"("pointer":"down","x":640.0,"y":540.0})", R"("pointer":"up","x":960.0,"y":0.0})"}},
        MappingCase{"TheLeftStickPastItsDeadZone",
                    {stickEvent(SDL_CONTROLLER_AXIS_LEFTX, 3000), stickEvent(SDL_CONTROLLER_AXIS_LEFTY, -32767),
                     stickEvent(SDL_CONTROLLER_AXIS_RIGHTX, 32767)},
                    {R"("axis":"Horizontal","value":0.0})", R"("axis":"Vertical","value":1.0})"}}),
    [](const auto& c) { return std::string(c.param.name); });

}  // namespace
