#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Runner.h"

namespace app {

struct AutoplayOptions {
  std::filesystem::path profile;  // empty: a fresh temporary folder, removed afterwards
  std::filesystem::path assets = assetDir();
  std::uint32_t seed = 1;
  double fps = 60;
  std::optional<std::string> trace;  // a file, or "-" for standard output
  std::vector<std::string> watch;    // objects whose changes the trace shows, as `run --watch` takes them
  std::optional<std::filesystem::path> audioOut;  // the game's mixed sound recorded to this WAV file
  // The levels to play, in order: the menu starts the first, "next" each one after it.
  int firstLevel = 0;
  int lastLevel = 9;
  // Every error and fault line of the trace also goes to standard error.
  bool echoErrors = false;
  // Play with bound keys only, through the keyboard bindings and the focus: no pointer, no taps.
  bool keyboard = false;
  // When given, handed the game before its first frame (a window that shows it).
  std::function<void(HeadlessGame&)> show;
};

// Plays the game from the profile's state through a person's input only; writes one line a level
// and a closing summary to `out`. Returns 0 when every level was won. Options out of range throw
// std::invalid_argument naming the option.
int autoplay(const AutoplayOptions& options, std::ostream& out);

}  // namespace app
