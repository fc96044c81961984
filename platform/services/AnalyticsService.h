#pragma once
#include <string>

namespace platform {

// The analytics service: records events by their bare names. A failure is raised as an exception.
class AnalyticsService {
public:
  virtual ~AnalyticsService() = default;
  virtual void logEvent(const std::string& name) = 0;
};

}  // namespace platform
