#pragma once
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "app/window/WindowView.h"

namespace app {

// The player closed the window of a watched run.
class WindowClosed : public std::exception {
public:
  const char* what() const noexcept override { return "the game window was closed"; }
};

// A PNG of the first frame at or after `at` seconds of the run's real time.
struct Screenshot {
  double at = 0;
  std::filesystem::path file;
};
// "SECONDS:FILE"; a std::invalid_argument naming the text when it is not.
Screenshot parseScreenshot(const std::string& text);

// Shows every frame of `game` in `view` and takes the screenshots as their frames come; with
// `paced` the frames keep to the game's clock so a person can watch. The game's input stays its
// own (a script, the built-in player): the window only shows. Closing it throws WindowClosed from
// the frame.
void watch(HeadlessGame& game, WindowView& view, std::vector<Screenshot> shots, bool paced);

}  // namespace app
