#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>

#include "app/Runner.h"
#include "app/window/AdScreens.h"
#include "app/window/Recorder.h"
#include "app/window/WindowView.h"

namespace app {

class WindowBackends;

struct PlayOptions {
  std::filesystem::path profile = defaultProfileDir();
  std::filesystem::path assets = assetDir();
  WindowOptions window;
  std::optional<std::filesystem::path> record;
  std::uint32_t seed = 1;
  int scene = 0;       // the build list's scene to start in
  bool trace = false;  // trace to the stream the game is given
};

// The game in a desktop window: the window's events are its input, each frame is drawn and shown,
// and frames follow the real clock, paced by the device's vsync and target frame rate. The window
// size when the game starts is the device's screen. Rewarded ads and the rate prompt are screens
// the player answers. A WindowError when no window can be opened.
class WindowGame {
public:
  WindowGame(const PlayOptions& options, std::ostream& traceOut);

  // One frame `realStep` seconds after the last: the window's events, the game's frame, drawn and
  // shown. False once the player closed the window or the game quit.
  bool frame(double realStep);
  // Plays on the real clock until the window closes or the game quits.
  void run();

  HeadlessGame& game() { return game_; }
  WindowView& view() { return view_; }

private:
  WindowView view_;  // first: the device reads the window's size
  WindowBackends* backends_;
  HeadlessGame game_;
  std::optional<Recorder> recorder_;
  AdScreens screens_;
};

}  // namespace app
