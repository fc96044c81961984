#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/Runner.h"
#include "platform/core/Math.h"

namespace platform {
class TouchStick;
}

namespace app::autoplayer {

class KeyboardHands;

// The game as the built-in player meets it: the clock it plays by, the input a person has (taps,
// keys, the pointer, and the shown on-screen sticks and touch buttons) and what a person can see.
// Input goes through the runner at the start of the next frame and is traced as an input script's
// would be. With `keyboard`, the taps, touch buttons, sticks and pointer become bound keys (see
// KeyboardHands).
class Driver {
public:
  Driver(const RunOptions& options, std::ostream& traceOut, bool keyboard = false);
  ~Driver();

  HeadlessGame& game() { return game_; }
  // The clock: the game's own real time, frames / fps.
  double now();
  void frame();
  // Runs frames until `done` holds after one or `limit` seconds have passed; whether it held.
  bool runUntil(const std::function<bool()>& done, double limit);
  void runFor(double seconds);

  void tap(const std::string& path);
  // Waits up to `limit` seconds for `path` to be shown, then taps it and lets the tap's frame run.
  // std::runtime_error naming `path` when it does not show.
  void tapWhenShown(const std::string& path, double limit);
  void key(const std::string& name, bool press);
  // Presses or lets go of the on-screen touch button at `path` with a second finger (its virtual
  // key), while the button is shown; a button that hides lets go by itself.
  void holdButton(const std::string& path, bool press);
  // `phase` is "down", "drag" or "up"; screen pixels, origin bottom left.
  void pointer(const std::string& phase, platform::Vec2 at);
  // Holds the on-screen stick at `path` pushed by `deflection` (each axis -1..1) with a finger:
  // presses it at its centre and drags, drags on while held, lifts the finger at {0, 0}. A stick that
  // is not shown gets nothing, and a finger on one that hid is simply gone.
  void stick(const std::string& path, platform::Vec2 deflection);

  // Whether the object exists in the loaded scene, is active with all its parents and is not
  // shrunk to nothing.
  bool shown(const std::string& path) const;
  // A shown label's text; empty when it is not shown.
  std::string text(const std::string& path) const;
  // A shown label's number, when it reads as one.
  std::optional<int> number(const std::string& path) const;
  // The value a slider shows, when the object has one.
  std::optional<float> sliderValue(const std::string& path) const;
  std::optional<platform::Vec3> position(const std::string& path) const;

  // Stored values, for the report lines only: never a reason to play differently.
  int reportedCoins() const;
  int reportedUnlocked() const;

private:
  // The stick a finger holds, and where; a tap or another pointer gesture takes the finger away.
  struct Hold {
    std::string path;
    platform::Vec2 at;
  };
  const platform::TouchStick* shownStick(const std::string& path) const;

  HeadlessGame game_;
  std::optional<Hold> held_;
  std::unique_ptr<KeyboardHands> keyboard_;
};

}  // namespace app::autoplayer
