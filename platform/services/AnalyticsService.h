#pragma once
#include <functional>
#include <string>

namespace platform {

// Whether the analytics service can be used, as its dependency check answers.
enum class AnalyticsStatus { Available, Unavailable };

// The analytics service: records events by their bare names. A failure is raised as an exception.
class AnalyticsService {
public:
  virtual ~AnalyticsService() = default;
  virtual void logEvent(const std::string& name) = 0;
  // Checks what the service needs on this device; `answer` is called once with the status.
  virtual void checkDependencies(std::function<void(AnalyticsStatus)> answer) = 0;
};

}  // namespace platform
