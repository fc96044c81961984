/*
 * Appends event names to a log file and reads them back, opening the file anew for each call; a
 * set failure message stops logging but not reading.
 */
#include "platform/services/HeadlessAnalytics.h"

#include <fstream>
#include <stdexcept>

#include "platform/core/Trace.h"

namespace platform {

HeadlessAnalytics::HeadlessAnalytics(const std::filesystem::path& profile, const Trace& trace)
    : file_(profile / "analytics.log"), trace_(trace) {}

void HeadlessAnalytics::logEvent(const std::string& name) {
  if (failure_) throw std::runtime_error(*failure_);
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  out << name << '\n';
  // Flushing first brings a buffered write error into the stream state, so the check below throws
  // before the event is traced.
  out.flush();
  if (!out) throw std::runtime_error("cannot write " + file_.string());
  trace_.emit("analytics", name);
}

void HeadlessAnalytics::checkDependencies(std::function<void(AnalyticsStatus)> answer) {
  answer(failure_ ? AnalyticsStatus::Unavailable : AnalyticsStatus::Available);
}

std::vector<std::string> HeadlessAnalytics::recorded() const {
  std::vector<std::string> names;
  std::ifstream in(file_, std::ios::binary);
  for (std::string line; std::getline(in, line);) names.push_back(line);
  return names;
}

}  // namespace platform
