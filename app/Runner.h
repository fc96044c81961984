#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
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
  // Where the mixed sound is recorded as WAV, when anywhere.
  std::optional<std::filesystem::path> audioOut;
};

// The headless front end: the game on headless backends, driven frame by frame at a fixed frame
// rate from a scripted input file (and the built-in player's injected input). A recorded session's
// script also gives the seed and each frame's real time step; its run lasts as its frames do.
class HeadlessGame {
public:
  // `backends` replaces the headless ones (the window's device is a headless device with effects).
  HeadlessGame(const RunOptions& options, std::ostream& traceOut, std::unique_ptr<HeadlessBackends> backends = nullptr);
  ~HeadlessGame();

  platform::World& world() { return game_.world(); }
  const platform::World& world() const { return game_.world(); }
  // Runs one frame, applying the script's actions that are due at its start; the watched objects'
  // changes are traced at its end.
  void frame();
  // Runs one frame `realStep` seconds of real time after the last one (a front end on the real clock).
  void frame(double realStep);
  // Runs frames until `seconds` of real time have passed (a recording: until its frames end) or
  // the game asked to quit.
  void run(double seconds);
  bool quitRequested() const;
  // Applies `action` at the start of the next frame, after the script's actions due then, and
  // traces it as the script's own (the built-in player's input goes this way).
  void inject(InputAction action) { injected_.push_back(std::move(action)); }
  // Told every action as it is applied (a recorder), and the end of every frame (a window draws).
  void setActionListener(std::function<void(const InputAction&)> listener) { onAction_ = std::move(listener); }
  void setFrameListener(std::function<void()> listener) { onFrame_ = std::move(listener); }

private:
  void applyDue();
  // The watched objects' changes, then the frame listener.
  void endFrame();
  void apply(const InputAction& action);
  void call(const InputAction& action);
  void activate(const InputAction& action);
  void set(const InputAction& action);
  // The component of type `typeName` on the object at `path`; null, traced as refused, when there is none.
  platform::Component* componentAt(const std::string& path, const std::string& typeName);
  void refuse(const std::string& path, const std::string& reason);
  void focus(bool gained);

  std::vector<InputAction> script_;  // read first: a bad script stops the run before the store opens
  std::vector<double> recordedSteps_;  // a recording's real time steps, a frame each
  std::unique_ptr<HeadlessBackends> backends_;
  Game game_;
  platform::World& world_;
  std::size_t next_ = 0;
  std::vector<InputAction> injected_;
  std::unique_ptr<Watcher> watcher_;
  bool releaseBackKey_ = false;  // the back key a focus loss pressed goes up in the next frame
  std::function<void(const InputAction&)> onAction_;
  std::function<void()> onFrame_;
};

}  // namespace app
