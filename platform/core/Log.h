#pragma once
#include <string_view>

namespace platform {

class Trace;

// The debug log. A global switch turns all of it off, error lines included.
class Log {
public:
  explicit Log(const Trace& trace) : trace_(trace) {}

  void info(std::string_view text) const;
  void error(std::string_view text) const;
  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }

private:
  const Trace& trace_;
  bool enabled_ = true;
};

}  // namespace platform
