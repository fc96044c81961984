#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <fstream>
#include <sstream>

#include "app/Runner.h"
#include "app/window/AdScreens.h"
#include "app/window/EventMapper.h"
#include "app/window/HouseBanners.h"
#include "app/window/UiPlacement.h"
#include "app/window/VideoStandIn.h"
#include "app/window/Window.h"
#include "app/window/WindowGame.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/QualityTable.h"
#include "platform/input/Input.h"
#include "platform/kit/KeyBindings.h"
#include "platform/services/HeadlessAdNetworks.h"
#include "platform/services/WindowRatePopup.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "support/TempDir.h"

using testing_support::TempDir;

namespace {

// A step that sums exactly in binary, so the window's real times equal a 64 fps run's.
constexpr double kStep = 1.0 / 64;
constexpr const char* kPolicyAccept = "Canvas/PolicyPanel/AcceptButton";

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

SDL_Event mouseEvent(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event buttonEvent(Uint32 type, Uint8 button) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = button;
  return e;
}

SDL_Event stickEvent(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}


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
  static void mouse(Uint32 type, int x, int y) { push(mouseEvent(type, x, y)); }
  static void key(Uint32 type, SDL_Keycode code) { push(keyEvent(type, code)); }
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
  // Stores `presets` in the profile before the window opens it.
  void prepare(std::vector<app::Preset> presets) {
    app::RunOptions o;
    o.profile = profile.path();
    o.presets = std::move(presets);
    std::ostringstream ignored;
    app::HeadlessGame(o, ignored).run(0);
  }
  // The device facts and the ad networks' facts the window's session opened with, as script lines.
  std::string openingLines() const {
    const std::string text = trace.str(), prefix = "input device ";
    std::size_t at = text.find(prefix) + prefix.size();
    return R"({"at":0,"device":)" + text.substr(at, text.find('\n', at) - at) + "}\n" +
           R"({"at":0,"ads":{"waitForOutcome":true}})" + "\n";
  }
  bool traced(const std::string& line) const { return trace.str().find(line) != std::string::npos; }
  // Asks for the shop's rewarded video as its button does, and runs until the stand-in is up.
  void showRewardedVideo(app::WindowGame& game) {
    frames(game, 10);  // the menu's services are up
    app::InputAction call;
    call.kind = app::InputAction::Kind::Call;
    call.target = "Canvas/Shop/RewardedCoinsButton";
    call.component = "RewardVideoAdCaller";
    call.method = "CallRewardedVideo";
    game.game().inject(call);
    ASSERT_TRUE(runUntil(game, [&] { return traced("ad rewarded show"); }, 64 * 5)) << trace.str();
    frames(game, 3);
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

  const std::string script = openingLines() +
                             "{\"at\":0.15625,\"pointer\":\"down\",\"x\":100,\"y\":520}\n"
                             "{\"at\":0.171875,\"pointer\":\"up\",\"x\":100,\"y\":520}\n"
                             "{\"at\":0.171875,\"key\":\"Space\",\"action\":\"press\"}\n"
                             "{\"at\":0.171875,\"key\":\"Escape\",\"action\":\"press\"}\n"
                             "{\"at\":0.171875,\"key\":\"Left\",\"action\":\"press\"}\n"
                             "{\"at\":0.1875,\"key\":\"Escape\",\"action\":\"release\"}\n"
                             "{\"at\":0.1875,\"key\":\"Space\",\"action\":\"release\"}\n"
                             "{\"at\":0.1875,\"key\":\"Left\",\"action\":\"release\"}\n";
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

// The stand-in of a rewarded video takes the player's input while it is up and ends the video as
// the player lets it: watched when its countdown runs out, closed by its close button.
TEST_F(WindowGameTest, ARewardedVideosStandInEndsItAsThePlayerLetsIt) {
  {
    auto game = open(640, 360, 1);
    showRewardedVideo(*game);
    key(SDL_KEYDOWN, SDLK_SPACE);  // the stand-in's, not the game's
    frames(*game, static_cast<int>(app::VideoStandIn::kSeconds * 64) - 8);
    EXPECT_FALSE(traced("ad rewarded watched"));
    frames(*game, 10);
    EXPECT_TRUE(traced("input ads {\"outcome\":\"watched\"}")) << trace.str();
    EXPECT_TRUE(traced("ad rewarded watched"));
    EXPECT_FALSE(traced("Space press"));
  }
  trace.str("");
  auto game = open(640, 360, 1);
  showRewardedVideo(*game);
  auto& world = game->game().world();
  auto screen = world.get<platform::Ui>().screenSize();
  platform::Vec2 at = game->view().placement(world).toWindow(
      {static_cast<float>(screen.width) - 60, static_cast<float>(screen.height) - 60});
  mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x), static_cast<int>(at.y));
  frames(*game, 3);
  EXPECT_TRUE(traced("input ads {\"outcome\":\"closed\"}")) << trace.str();
  EXPECT_TRUE(traced("ad rewarded closed"));
  EXPECT_FALSE(traced("ad rewarded watched"));
}

// The cursor is shown or hidden as the game sets it. F11 toggles the window mode and leaves the
// game's resolution alone; the game's own resolution calls leave the window mode alone.
TEST_F(WindowGameTest, TheCursorFollowsTheGameAndOnlyThePlayerSetsTheWindowMode) {
  auto game = open(640, 360, 0);  // the splash: the menu frees the cursor every frame
  frames(*game, 2);
  auto& world = game->game().world();
  auto& input = world.get<platform::Input>();
  for (bool visible : {false, true}) {
    input.setCursor(false, visible);
    frames(*game, 1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), visible ? SDL_ENABLE : SDL_DISABLE);
  }
  auto fullscreen = [&] { return (SDL_GetWindowFlags(game->view().window().handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
  auto& device = world.get<platform::Device>();
  key(SDL_KEYDOWN, SDLK_F11);
  key(SDL_KEYUP, SDLK_F11);
  frames(*game, 1);
  EXPECT_TRUE(fullscreen());
  EXPECT_EQ(device.screenWidth(), 640);
  device.setResolution(320, 180, false);
  device.setFullScreen(false);
  frames(*game, 1);
  EXPECT_TRUE(fullscreen());
  key(SDL_KEYDOWN, SDLK_F11);
  frames(*game, 1);
  EXPECT_FALSE(fullscreen());
}

// The player's window mode: the stored one when the game opens, then the one the settings give the
// device; F11 changes the device's too, so the settings panel shows the mode in force.
TEST_F(WindowGameTest, TheWindowModeIsTheStoredOneAndFollowsTheSettings) {
  platform::PrefsStore::open(profile.path(), [](const std::string&) {})->setInt("FullScreen", 1);
  auto game = open(640, 360, 0);
  auto fullscreen = [&] { return game->view().window().fullscreen(); };
  EXPECT_TRUE(fullscreen());
  auto& device = game->game().world().get<platform::Device>();
  device.setWindowFullScreen(false);
  frames(*game, 1);
  EXPECT_FALSE(fullscreen());
  key(SDL_KEYDOWN, SDLK_F11);
  key(SDL_KEYUP, SDLK_F11);
  frames(*game, 1);
  EXPECT_TRUE(fullscreen());
  EXPECT_TRUE(device.windowFullScreen());
}

// The scene is drawn at the quality level the game picks, and follows it when it changes.
TEST_F(WindowGameTest, TheRendererTakesTheDevicesQualityLevel) {
  auto game = open(640, 360, 1);
  ASSERT_TRUE(runUntil(*game, [&] { return traced(" quality "); }, 64 * 2));
  frames(*game, 1);
  const auto& device = game->game().world().get<platform::Device>();
  EXPECT_STREQ(game->view().sceneRenderer().quality().name, platform::qualityLevelOf(device.qualityLevel()).name);
  app::InputAction facts;
  facts.kind = app::InputAction::Kind::Device;
  facts.arg = {{"qualityLevel", 0}};
  game->game().inject(facts);
  frames(*game, 1);
  EXPECT_STREQ(game->view().sceneRenderer().quality().name, "VeryLow");
}

// A player's own binding of the back key (stored over the build's) works in the window, from the
// keyboard and from the game controller.
TEST_F(WindowGameTest, AReboundBackKeyAndPadButtonOpenThePauseScreen) {
  prepare({{"bind.Back", "string", "G|Y"}});
  const std::pair<SDL_Event, SDL_Event> presses[] = {
      {keyEvent(SDL_KEYDOWN, SDLK_g), keyEvent(SDL_KEYUP, SDLK_g)},
      {buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y),
       buttonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_Y)}};
  for (const auto& [down, up] : presses) {
    auto game = open(640, 360, 2);
    frames(*game, 64 * 8);
    ASSERT_FALSE(shown(*game, "Canvas/PauseScreen"));
    push(down);
    frames(*game, 1);
    push(up);
    frames(*game, 2);
    EXPECT_TRUE(shown(*game, "Canvas/PauseScreen")) << trace.str();
  }
}

// A recorded session (its seed, store, device and steps of uneven length) replays headless to the
// same trace.
TEST_F(WindowGameTest, ARecordedSessionReplaysHeadlessToTheSameTrace) {
  TempDir files;
  recording = files.path() / "session.jsonl";
  prepare({{"coins", "int", "250"}});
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
    showRewardedVideo(*game);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    for (double step : {0.019, 0.0151, 0.02}) game->frame(step);
  }
  TempDir fresh;
  app::RunOptions o;
  o.profile = fresh.path();
  o.input = *recording;
  o.trace = "-";
  std::ostringstream replay;
  app::HeadlessGame(o, replay).run(0);
  EXPECT_TRUE(traced("prefs set"));
  EXPECT_TRUE(traced("input ads {\"outcome\":\"closed\"}")) << trace.str();
  EXPECT_TRUE(traced("ad rewarded closed"));
  EXPECT_EQ(replay.str(), trace.str());
}

// Every key and button the window maps is one the binding table can name, and it maps as many as
// the table names: Input's keys, the four arrows and Enter; sixteen pad buttons, two of them the
// triggers (mapped from their axes).
TEST(EventMapperNames, CoverTheBindingTable) {
  std::set<std::string_view> keys, buttons;
  // SDL's keycodes: the characters' own, and those made from scancodes.
  std::vector<SDL_Keycode> codes;
  for (int c = 0; c < 128; ++c) codes.push_back(c);
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) codes.push_back(SDL_SCANCODE_TO_KEYCODE(scancode));
  for (SDL_Keycode code : codes) {
    std::string_view name = app::EventMapper::keyName(code);
    if (name.empty()) continue;
    EXPECT_TRUE(platform::KeyBindings::isKey(name)) << name;
    keys.insert(name);
  }
  EXPECT_EQ(keys.size(), platform::Input::kKeyCount + 5);
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
    std::string_view name = app::EventMapper::padButtonName(static_cast<SDL_GameControllerButton>(button));
    if (name.empty()) continue;
    EXPECT_TRUE(platform::KeyBindings::isPadButton(name)) << name;
    buttons.insert(name);
  }
  EXPECT_EQ(buttons.size() + 2, 16u);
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
        MappingCase{"KeysAreTheirBindingNamesAndOthersNothing",
                    {keyEvent(SDL_KEYDOWN, SDLK_RSHIFT), keyEvent(SDL_KEYDOWN, SDLK_z), keyEvent(SDL_KEYUP, SDLK_2),
                     keyEvent(SDL_KEYDOWN, SDLK_RIGHT), keyEvent(SDL_KEYDOWN, SDLK_KP_ENTER),
                     keyEvent(SDL_KEYDOWN, SDLK_F1), keyEvent(SDL_KEYDOWN, SDLK_TAB)},
                    {R"("action":"press","key":"RightShift"})", R"("action":"press","key":"Z"})",
                     R"("action":"release","key":"2"})", R"("action":"press","key":"Right"})",
                     R"("action":"press","key":"Enter"})"}},
        MappingCase{"PadButtonsAndTriggersAreTheirBindingNames",
                    {buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP),
                     buttonEvent(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A),
                     buttonEvent(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_GUIDE),
                     stickEvent(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000), stickEvent(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000),
                     stickEvent(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 100), stickEvent(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 5000)},
                    {R"("action":"press","pad":"DPadUp"})", R"("action":"release","pad":"A"})",
                     R"("action":"press","pad":"LeftTrigger"})", R"("action":"release","pad":"LeftTrigger"})"}},
        MappingCase{"AMouseReleaseWithoutItsPressIsNothing",
                    {mouseEvent(SDL_MOUSEBUTTONUP, 800, 450), mouseEvent(SDL_MOUSEBUTTONDOWN, 800, 450),
                     mouseEvent(SDL_MOUSEBUTTONUP, 800, 450)},
                    {R"("pointer":"down","x":640.0,"y":360.0})", R"("pointer":"up","x":640.0,"y":360.0})"}},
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

namespace {

// The ad screens over a bare world: its networks and a rate prompt, no game and no window.
class AdScreensTest : public ::testing::Test {
protected:
  platform::World world;
  platform::HeadlessAdNetworks& networks = world.provide(std::make_unique<platform::HeadlessAdNetworks>(world));
  platform::WindowRatePopup popup{world.trace()};
  app::AdScreens screens{networks, popup};
  app::UiPlacement box = app::UiPlacement::fit(1280, 720, 1280, 720);

  SDL_Event clickAt(platform::Vec2 ui) const {
    const platform::Vec2 at = box.toWindow(ui);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    return e;
  }
};

// The dialog opens when the game asks for the prompt, takes the player's input, gives the game no
// action and closes on any of its buttons or on Escape; a click beside them leaves it open.
TEST_F(AdScreensTest, TheRateDialogClosesOnItsButtonsOrEscape) {
  for (int closer = 0; closer < 4; ++closer) {
    popup.show();
    screens.follow();
    ASSERT_TRUE(screens.takesInput());
    platform::UiFrame frame;
    screens.draw(frame);
    std::vector<platform::Rect> buttons;
    for (const auto& item : frame.items)
      if (const auto* text = std::get_if<platform::UiText>(&item.content); text && text->text.size() <= 5) buttons.push_back(text->rect);
    ASSERT_EQ(buttons.size(), 3u);
    std::vector<app::InputAction> out;
    screens.handle(clickAt({5, 5}), box, out);
    EXPECT_TRUE(screens.takesInput());
    screens.handle(closer < 3 ? clickAt(buttons[static_cast<std::size_t>(closer)].center()) : keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), box,
                   out);
    EXPECT_FALSE(screens.takesInput()) << closer;
    EXPECT_TRUE(out.empty());
  }
}

// A shown banner is a strip of its size where it sits; a hidden one is not drawn.
TEST_F(AdScreensTest, AShownBannerIsDrawnWhereItSits) {
  auto& primary = networks.primary();
  primary.createBanner("big", platform::BannerSize::MediumRectangle, platform::AdPosition::TopRight);
  primary.createBanner("strip", platform::BannerSize::SmartBanner, platform::AdPosition::Bottom);
  primary.showBanner("big");
  platform::UiFrame frame;
  app::addHouseBanners(networks, frame);
  ASSERT_FALSE(frame.items.empty());
  const auto& strip = std::get<platform::UiImage>(frame.items.front().content);
  EXPECT_EQ(strip.rect, (platform::Rect{980, 470, 300, 250}));
  for (const auto& item : frame.items)
    if (const auto* image = std::get_if<platform::UiImage>(&item.content)) {
      EXPECT_EQ(image->rect, strip.rect);
    }
}

}  // namespace
