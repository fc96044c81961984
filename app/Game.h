#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/core/World.h"

namespace app {

// A store value to write before the first frame: --set KEY=TYPE:VALUE.
struct Preset {
  std::string key, type, value;
};
Preset parsePreset(const std::string& text);
// A std::invalid_argument, its message starting with `label`, when the type is not int, float or
// string or the value does not read as one.
void checkPreset(const Preset& preset, const std::string& label);

// The per-user data folder that holds the profile when no --profile is given.
std::filesystem::path defaultProfileDir();
// The asset folder: $SCHOOLYARD_ASSETS, else the installed one beside the executable's install
// prefix (<prefix>/share/games/schoolyard), else the one beside the sources this was built from.
std::filesystem::path assetDir();

// Registers the platform's and the kit's component types.
void registerPlatformTypes(platform::Registry& registry);
// Registers those and the game's component types.
void registerAllTypes(platform::Registry& registry);

// Why a game cannot start: its first scene does not load, its settings are unusable or its
// profile cannot hold a store. A front end reports it and plays no frame.
class StartError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct GameOptions {
  std::filesystem::path profile = defaultProfileDir();
  std::filesystem::path assets = assetDir();
  double fps = 60;
  std::uint32_t seed = 1;
  bool traceUi = false;
  std::vector<Preset> presets;
  // A profile that cannot hold a store stops the game with a StartError; otherwise the game plays
  // in memory and the menu tells the player.
  bool requireProfile = false;
  // When given, the store's whole contents before the first frame (a recorded session's copy):
  // every other key is deleted. Applied before the presets.
  std::optional<std::vector<Preset>> startingStore;
  // Where trace lines go; without one nothing is traced.
  std::function<void(const std::string&)> traceSink;
  // Told every error and fault line of the trace, from the store's opening on.
  std::function<void(std::string_view kind, std::string_view details)> errorListener;
};

// What a front end hands the game: the outside world it runs in.
class Backends {
public:
  virtual ~Backends() = default;
  // Provides the device, analytics, ad networks, rate prompt and more-apps page, each also as
  // its platform interface (Device, AnalyticsService, AdNetworks, RatePopup, MoreAppsPage).
  virtual void provideServices(platform::World& world, const GameOptions& options) = 0;
  // Where the game's sound goes.
  virtual std::unique_ptr<platform::AudioOutput> audioOutput(platform::World& world) = 0;
};

// The game assembled: the world with its store, services, component types and content, over the
// backends of one front end. Front ends drive its frames and feed its input.
class Game {
public:
  // A StartError when the settings are unusable.
  Game(const GameOptions& options, Backends& backends);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  platform::World& world() { return world_; }
  const platform::World& world() const { return world_; }
  // The first scene: a scene of the build list, or a scene file added to the list's end. A
  // StartError naming what is wrong when it does not load.
  void openScene(int index);
  void openSceneFile(const std::string& file);
  void frame() { world_.frame(); }

private:
  platform::World world_;
};

}  // namespace app
