#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/InputScript.h"
#include "platform/core/World.h"

namespace app {

// A store value to write before the first frame: --set KEY=TYPE:VALUE.
struct Preset {
  std::string key, type, value;
};
Preset parsePreset(const std::string& text);

// The per-user data folder that holds the profile when no --profile is given.
std::filesystem::path defaultProfileDir();
// The asset folder: $SCHOOLYARD_ASSETS, else the one beside the sources this was built from.
std::filesystem::path assetDir();

// Registers the platform's and the kit's component types.
void registerPlatformTypes(platform::Registry& registry);
// Registers those and the game's component types.
void registerAllTypes(platform::Registry& registry);

struct RunOptions {
  std::filesystem::path profile = defaultProfileDir();
  std::filesystem::path assets = assetDir();
  int scene = 0;
  // A scene file (below the asset folder) to start in instead of a scene of the build list.
  std::string sceneFile;
  double fps = 60;
  double seconds = 10;
  std::optional<std::filesystem::path> input;
  std::optional<std::string> trace;  // a file, or "-" for standard output
  bool traceUi = false;
  std::uint32_t seed = 1;
  std::vector<Preset> presets;
};

// The game assembled for a headless run: world, services, the first scene and scripted input.
class HeadlessGame {
public:
  HeadlessGame(const RunOptions& options, std::ostream& traceOut);
  ~HeadlessGame();

  platform::World& world() { return world_; }
  const platform::World& world() const { return world_; }
  // Runs one frame, applying the script's actions that are due at its start.
  void frame();
  // Runs frames until `seconds` of real time have passed or the game asked to quit.
  void run(double seconds);
  bool quitRequested() const;
  // Applies `action` at the start of the next frame, after the script's actions due then, and
  // traces it as the script's own (the built-in player's input goes this way).
  void inject(InputAction action) { injected_.push_back(std::move(action)); }

private:
  void applyDue();
  void apply(const InputAction& action);
  void call(const InputAction& action);
  void refuse(const std::string& path, const std::string& reason);

  platform::World world_;
  std::vector<InputAction> script_;
  std::size_t next_ = 0;
  std::vector<InputAction> injected_;
};

}  // namespace app
