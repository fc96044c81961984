#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace testing_support {

// Captures a world's trace lines and finds them by what follows the time stamps.
class TraceLog {
public:
  explicit TraceLog(platform::World& world, bool ui = false) {
    world.trace().setSink([this](const std::string& line) { lines.push_back(line); });
    world.trace().setUiEvents(ui);
  }

  // The event part of a line: "<kind> <details>" without frame and times.
  static std::string event(const std::string& line) {
    std::size_t at = 0;
    for (int i = 0; i < 3 && at != std::string::npos; ++i) at = line.find(' ', at + 1);
    return at == std::string::npos ? line : line.substr(at + 1);
  }
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (auto& l : lines) out.push_back(event(l));
    return out;
  }
  bool has(const std::string& prefix) const {
    return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return event(l).rfind(prefix, 0) == 0; });
  }
  std::vector<std::string> matching(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& l : lines)
      if (event(l).rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }

  std::vector<std::string> lines;
};

}  // namespace testing_support
