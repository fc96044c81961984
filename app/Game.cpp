/*
 * Assembles a runnable game inside a World: it finds the profile and asset folders, opens and
 * fills the store, registers component types and provides the services and engine subsystems. The
 * constructor does this in one pass, taking the outside world from a Backends, and openScene or
 * openSceneFile then loads the first scene. Later steps look up what earlier ones provided, so the
 * order of the constructor's calls matters. Store values given as text are split and checked first
 * and written by applyPreset afterwards. The causes that StartError stands for are turned into it
 * here, so a front end can catch one type.
 */
#include "app/Game.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "game/GameTypes.h"
#include "game/shell/SavedProgress.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneFile.h"
#include "platform/device/Device.h"
#include "platform/device/Settings.h"
#include "platform/effects/Effects.h"
#include "platform/effects/EffectsTypes.h"
#include "platform/input/Input.h"
#include "platform/kit/BindingInput.h"
#include "platform/kit/KeyBindings.h"
#include "platform/kit/KitTypes.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RagdollTypes.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTypes.h"

namespace app {

using platform::World;

// Splits at the first '=' and then at the first ':' after it, so a key may hold colons and a value
// may hold both signs. "name=string:x:y=z" gives the key name, the type string and the value
// x:y=z. An empty key is refused here; an empty value is left for checkPreset, which takes it for
// a string only.
Preset parsePreset(const std::string& text) {
  std::size_t eq = text.find('='), colon = text.find(':', eq == std::string::npos ? 0 : eq);
  if (eq == std::string::npos || eq == 0 || colon == std::string::npos)
    throw std::invalid_argument(fmt::format("--set '{}': expected KEY=TYPE:VALUE", text));
  // For "coins=int:5", eq is 5 and colon is 9, so the type is the 9 - 5 - 1 = 3 characters between
  // them.
  Preset p{text.substr(0, eq), text.substr(eq + 1, colon - eq - 1), text.substr(colon + 1)};
  checkPreset(p, fmt::format("--set '{}'", text));
  return p;
}

void checkPreset(const Preset& p, const std::string& label) {
  if (p.type != "int" && p.type != "float" && p.type != "string")
    throw std::invalid_argument(fmt::format("{}: TYPE must be int, float or string", label));
  try {
    // Starting at the full length lets a string pass untouched. The number conversions overwrite
    // it with the count of characters they read, so "12x" as an int gives 2 against a size of 3
    // and is refused.
    std::size_t used = p.value.size();
    if (p.type == "int") (void)std::stoi(p.value, &used);
    if (p.type == "float") (void)std::stof(p.value, &used);
    if (used != p.value.size()) throw std::out_of_range("trailing characters");
  } catch (const std::logic_error&) {
    // Both exceptions of the conversions, for text that is no number and for a number out of
    // range, are logic errors, as is the one thrown above for trailing characters. One handler
    // therefore gives them all the same message.
    throw std::invalid_argument(fmt::format("{}: '{}' is not a valid {}", label, p.value, p.type));
  }
}

std::filesystem::path defaultProfileDir() {
  // A variable that is set but empty counts as unset; otherwise the profile would become a
  // relative path.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "schoolyard";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "schoolyard";
  // With neither variable set, the profile depends on the directory the game is started from.
  return std::filesystem::current_path() / "schoolyard-profile";
}

std::filesystem::path assetDir() {
  if (const char* env = std::getenv("SCHOOLYARD_ASSETS"); env && *env) return env;
  std::error_code ec;
  // The error code form does not throw, so a system without this link falls through to the source
  // assets.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // The first parent_path drops the executable's name and the second its folder: /usr/bin/game
    // leads to /usr, the install prefix.
    const auto installed = exe.parent_path().parent_path() / SCHOOLYARD_INSTALLED_ASSETS;
    // The settings file marks a real asset folder. A build run from its own tree normally has none
    // there and goes on to the source assets.
    if (std::filesystem::exists(installed / "settings.json", ec)) return installed;
  }
  return SCHOOLYARD_SOURCE_ASSETS;
}

void registerPlatformTypes(platform::Registry& r) {
  platform::registerCoreTypes(r);
  platform::registerUiTypes(r);
  platform::registerAudioTypes(r);
  platform::registerPhysicsTypes(r);
  platform::registerAnimationTypes(r);
  platform::registerRagdollTypes(r);
  platform::registerKitTypes(r);
  platform::registerEffectsTypes(r);
}

// This can run several times on the global registry in one process, once for each "set" line of an
// input script and again in the Game constructor, so the registrations it calls must bear
// repetition.
void registerAllTypes(platform::Registry& r) {
  registerPlatformTypes(r);
  registerGameTypes(r);
}

namespace {

// Expects a preset that has passed checkPreset: the conversions here would throw on a bad number,
// and a type other than int or float is written as a string.
void applyPreset(platform::PrefsStore& store, const Preset& p) {
  if (p.type == "int")
    store.setInt(p.key, std::stoi(p.value));
  else if (p.type == "float")
    store.setFloat(p.key, std::stof(p.value));
  else
    store.setString(p.key, p.value);
}

// Makes the store hold just these entries: keys not listed are deleted, then the listed ones are
// written over whatever was there. An empty list clears the store, and of two entries with the
// same key the later one stands.
void replaceContents(platform::PrefsStore& store, const std::vector<Preset>& contents) {
  for (const std::string& key : store.keys())
    if (std::none_of(contents.begin(), contents.end(), [&](const Preset& p) { return p.key == key; })) store.deleteKey(key);
  for (const Preset& p : contents) applyPreset(store, p);
}

void provideStore(World& world, const GameOptions& o) {
  auto& store = world.provide(platform::PrefsStore::open(o.profile, [&world](const std::string& e) { world.log().error(e); }));
  if (o.requireProfile && store.unusable())
    throw StartError(fmt::format("the profile {} cannot hold the game's store: {}", o.profile.string(),
                                 store.problem().value_or("it cannot be written")));
  // The recorded copy goes in before the presets, so a preset overrides a recorded value of the
  // same key.
  if (o.startingStore) replaceContents(store, *o.startingStore);
  for (const Preset& p : o.presets) applyPreset(store, p);
  // Attached after the writes above, so that the trace shows the changes made by the running game
  // and not the filling of the store.
  store.setListener(
      [&world](const std::string& key, std::string_view type, const std::string& value) {
        world.trace().emit("prefs set", fmt::format("{} {} {}", key, type, value));
      },
      [&world](const std::string& key) { world.trace().emit("prefs delete", key); });
}

// The keyboard and gamepad bindings of the settings, each overridden by the profile's stored
// string of the same key.
platform::KeyBindings readBindings(World& world) {
  const auto& store = world.get<platform::PrefsStore>();
  // A key that is absent is the ordinary case and stays silent; one stored under another type is
  // logged. Both return nothing, which leaves the binding of the settings in place.
  auto stored = [&store, &world](const std::string& key) -> std::optional<std::string> {
    std::optional<platform::PrefsStore::Type> type = store.typeOf(key);
    if (!type) return std::nullopt;
    if (*type == platform::PrefsStore::Type::String) return store.getString(key);
    world.log().error(fmt::format("stored binding {} is not a string; keeping the default", key));
    return std::nullopt;
  };
  return platform::KeyBindings::load(world.get<platform::Settings>(), stored,
                                     [&world](const std::string& e) { world.log().error(e); });
}

// Input, UI, sound, physics and animation: the subsystems, in the order their phases run.
void provideEngine(World& world, Backends& backends) {
  world.provide(std::make_unique<platform::Input>());
  auto& ui = world.provide(std::make_unique<platform::Ui>(world));
  world.provide(std::make_unique<platform::Focus>(world));
  // readBindings needs the settings and the store, so both must be provided before this point.
  world.provide(std::make_unique<platform::BindingInput>(world, readBindings(world)));
  const auto& device = world.get<platform::Device>();
  ui.setScreenSize(device.screenWidth(), device.screenHeight());
  auto& audio = world.provide(std::make_unique<platform::Audio>(world, backends.audioOutput(world)));
  // Clips are handed to the output as they load, before anything asks to play them.
  world.assets().onLoad<platform::AudioClip>([&audio](const platform::AudioClip& clip) { audio.output().prepare(clip); });
  auto& physics = world.provide(std::make_unique<platform::Physics>(world));
  world.provide(std::make_unique<platform::Animation>(world));
  world.provide(std::make_unique<platform::Effects>(world));
  // A press that no UI rectangle takes reaches the 3D scene under the pointer.
  ui.setPointerFallback([&physics, &ui](platform::Ui::PointerPhase phase, platform::Vec2 at) {
    // The size is read at each event because a device action can change it during the run.
    auto [w, h] = ui.screenSize();
    using P = platform::Ui::PointerPhase;
    if (phase == P::Down) physics.pointerDown(at, w, h);
    if (phase == P::Drag) physics.pointerDrag(at, w, h);
    if (phase == P::Up) physics.pointerUp(at, w, h);
  });
}

void provideSettings(World& world, const std::filesystem::path& file) {
  try {
    auto settings = std::make_unique<platform::Settings>(file);
    // The required keys are checked before the settings enter the world, so no other service sees
    // an incomplete set.
    settings->require(gameSettingKeys());
    world.provide(std::move(settings));
  } catch (const std::runtime_error& e) {
    throw StartError(e.what());
  }
}

}  // namespace

Game::Game(const GameOptions& o, Backends& backends) {
  registerAllTypes(platform::Registry::global());
  world_.setFps(o.fps);
  world_.random().seed(o.seed);
  world_.setAssetRoot(o.assets);
  // The position in this list is the index openScene takes: 0 is Splash, 1 is MainMenu and 2 is
  // Gameplay.
  world_.setBuildList({{"Splash", "scenes/Splash.json"}, {"MainMenu", "scenes/MainMenu.json"},
                       {"Gameplay", "scenes/Gameplay.json"}});
  if (o.traceSink) world_.trace().setSink(o.traceSink);
  world_.trace().setUiEvents(o.traceUi);
  // The sink and this listener are set before the store opens, so that errors met while opening it
  // are reported too.
  if (o.errorListener) world_.trace().setErrorListener(o.errorListener);
  provideStore(world_, o);
  installGameServices(world_);
  // The settings come before the engine, which reads its key bindings from them.
  provideSettings(world_, o.assets / "settings.json");
  backends.provideServices(world_, o);
  // The player's stored window mode: a front end with a window follows the device's.
  world_.get<platform::Device>().setWindowFullScreen(SavedProgress::of(world_).fullScreen());
  provideEngine(world_, backends);
}

Game::~Game() = default;

// A scene file error gets a prefix saying which step failed, while a fault's own message is passed
// on alone. Other exceptions leave unchanged.
void Game::openScene(int index) {
  try {
    world_.openScene(index);
  } catch (const platform::SceneFileError& e) {
    throw StartError(fmt::format("the first scene does not load: {}", e.what()));
  } catch (const platform::Fault& e) {
    throw StartError(e.what());
  }
}

// Appending keeps the indexes of the existing scenes. The first call on the list of three adds
// index 3, and "scenes/Test.json" gets the scene name Test.
void Game::openSceneFile(const std::string& file) {
  auto scenes = world_.buildList();
  scenes.push_back({std::filesystem::path(file).stem().string(), file});
  world_.setBuildList(std::move(scenes));
  openScene(static_cast<int>(world_.buildList().size()) - 1);
}

}  // namespace app
