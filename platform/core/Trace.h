#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class Time;

// The run's event trace: one line an event, "<frame> <scaled time> <real time> <kind> <details>".
// Every service writes to it; with no sink set, nothing is formatted.
class Trace {
public:
  using Sink = std::function<void(const std::string& line)>;

  explicit Trace(const Time& time) : time_(time) {}

  void setSink(Sink sink) { sink_ = std::move(sink); }
  // Also told every "error" and "fault" line's details, with or without a sink (a front end shows
  // them to the person running the game).
  void setErrorListener(std::function<void(std::string_view kind, std::string_view details)> listener) {
    errors_ = std::move(listener);
  }
  bool on() const { return static_cast<bool>(sink_); }
  // UI kinds ("text", "active") are written only when asked for.
  void setUiEvents(bool on) { ui_ = on; }
  bool uiOn() const { return ui_ && on(); }

  void emit(std::string_view kind, std::string_view details) const;

private:
  const Time& time_;
  Sink sink_;
  std::function<void(std::string_view, std::string_view)> errors_;
  bool ui_ = false;
};

}  // namespace platform
