#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "app/InputScript.h"

namespace platform {
class PrefsStore;
}

namespace app {

// Writes a session as an input file that replays it headless: first the seed and a copy of the
// starting store, then a frame line a frame (its real time step) followed by that frame's actions
// at its real time. Each line is flushed, so a session that ends abruptly keeps what it played.
class Recorder {
public:
  // A std::runtime_error naming the file when it cannot be written.
  Recorder(const std::filesystem::path& file, std::uint32_t seed, const platform::PrefsStore& store);

  void frame(std::int64_t number, double realStep);
  void action(const InputAction& action, double realtime);

private:
  void write(const InputAction& action);

  std::filesystem::path file_;
  std::ofstream out_;
};

}  // namespace app
