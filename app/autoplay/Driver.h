#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/Runner.h"
#include "platform/core/Math.h"

namespace app::autoplayer {

class KeyboardHands;

// The game as the built-in player meets it: the clock it plays by, the input a person has (taps,
// keys, virtual axes and keys, the pointer) and what a person can see. Input goes through the
// runner at the start of the next frame and is traced as an input script's would be. With
// `keyboard`, the taps, virtual keys, axes and pointer become bound keys (see KeyboardHands).
class Driver {
public:
  Driver(const RunOptions& options, std::ostream& traceOut, bool keyboard = false);
  ~Driver();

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
  void virtualKey(const std::string& name, bool press);
  void axis(const std::string& name, float value);
  // `phase` is "down", "drag" or "up"; screen pixels, origin bottom left.
  void pointer(const std::string& phase, platform::Vec2 at);

  // Whether the object exists in the loaded scene and is active with all its parents.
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
  HeadlessGame game_;
  std::unique_ptr<KeyboardHands> keyboard_;
};

}  // namespace app::autoplayer
