#pragma once
#include <string>

namespace platform {
class World;
}

// Builds analytics event names from a stem and a number, sends them to the analytics service and
// writes them to the debug log. A failing service call is logged and the game goes on.
class CustomAnalytics {
public:
  static void logLevelStarted(platform::World& world, const std::string& level, const std::string& levelNo);
  static void logLevelFailed(platform::World& world, const std::string& level, const std::string& levelNo);
  static void logLevelCompleted(platform::World& world, const std::string& level, const std::string& levelNo);
  static void logDesignEvent(platform::World& world, const std::string& eventName);

  // `text` with every space replaced by "_".
  static std::string underscored(std::string text);

private:
  static void send(platform::World& world, const std::string& event);
};
