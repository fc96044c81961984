#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"

namespace platform {

class Trace;

// Records each event name durably, one line a name appended to `analytics.log` in the profile,
// and traces it. It can be told to fail, to show how the game copes with a broken service.
class HeadlessAnalytics : public AnalyticsService {
public:
  HeadlessAnalytics(const std::filesystem::path& profile, const Trace& trace);

  void logEvent(const std::string& name) override;
  // Answers at once: unavailable while the service is told to fail.
  void checkDependencies(std::function<void(AnalyticsStatus)> answer) override;
  // From now on every call fails with `message` (none: the service works again).
  void failWith(std::optional<std::string> message) { failure_ = std::move(message); }
  // The names recorded in the profile, oldest first, across runs.
  std::vector<std::string> recorded() const;

private:
  std::filesystem::path file_;
  const Trace& trace_;
  std::optional<std::string> failure_;
};

}  // namespace platform
