#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "app/HeadlessBackends.h"
#include "app/InputScript.h"
#include "app/Watch.h"
#include "platform/core/World.h"

namespace app {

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
  // Every error and fault line of the trace also goes to standard error.
  bool echoErrors = false;
  // A profile that cannot hold a store stops the run before its first frame.
  bool requireProfile = false;
  std::uint32_t seed = 1;
  std::vector<Preset> presets;
  // Objects whose values are traced as they change (see Watcher).
  std::vector<std::string> watch;
};

// The headless front end: the game on headless backends, driven frame by frame at a fixed frame
// rate from a scripted input file (and the built-in player's injected input).
class HeadlessGame {
public:
  HeadlessGame(const RunOptions& options, std::ostream& traceOut);
  ~HeadlessGame();

  platform::World& world() { return game_.world(); }
  const platform::World& world() const { return game_.world(); }
  // Runs one frame, applying the script's actions that are due at its start; the watched objects'
  // changes are traced at its end.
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
  void activate(const InputAction& action);
  void set(const InputAction& action);
  // The component of type `typeName` on the object at `path`; null, traced as refused, when there is none.
  platform::Component* componentAt(const std::string& path, const std::string& typeName);
  void refuse(const std::string& path, const std::string& reason);

  std::vector<InputAction> script_;  // read first: a bad script stops the run before the store opens
  HeadlessBackends backends_;
  Game game_;
  platform::World& world_;
  std::size_t next_ = 0;
  std::vector<InputAction> injected_;
  std::unique_ptr<Watcher> watcher_;
};

}  // namespace app
