#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/Runner.h"

namespace app {

struct AutoplayOptions {
  std::filesystem::path profile;
  std::filesystem::path assets = assetDir();
  std::uint32_t seed = 1;
  double fps = 60;
  std::optional<std::string> trace;  // a file, or "-" for standard output
};

// Plays the whole game from the profile's state through a person's input only; writes one line a
// level and a closing summary to `out`. Returns 0 when every level was won.
int autoplay(const AutoplayOptions& options, std::ostream& out);

}  // namespace app
