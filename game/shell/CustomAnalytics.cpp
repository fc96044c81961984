/*
 * Turns level results and design events into single analytics names, sends them and repeats them
 * in the log. The public functions build the text and share one guarded send; the class keeps no
 * state, so the caller supplies the world each time.
 */
#include "game/shell/CustomAnalytics.h"

#include <algorithm>
#include <exception>

#include "platform/core/World.h"
#include "platform/services/AnalyticsService.h"

// Works on its own copy, so the caller's string stays as it was.
std::string CustomAnalytics::underscored(std::string text) {
  std::replace(text.begin(), text.end(), ' ', '_');
  return text;
}

// Exceptions end here, so the callers write their own log line even after a failed send; that line
// does not prove delivery.
void CustomAnalytics::send(platform::World& world, const std::string& event) {
  try {
    world.get<platform::AnalyticsService>().logEvent(event);
  } catch (const std::exception& e) {
    world.log().info(std::string("Analytics: Error in Analytics: ") + e.what());
  }
}

// The level name is sent with its spaces: "Desert Run" and "3" give "level_started_Desert Run_3".
void CustomAnalytics::logLevelStarted(platform::World& world, const std::string& level, const std::string& levelNo) {
  send(world, "level_started_" + level + "_" + levelNo);
  world.log().info("level  " + level);
  world.log().info("Analytics: level_started" + level + "_" + levelNo);
  world.log().info("Analytics: logLevelStarted:" + level + ":" + levelNo);
}

void CustomAnalytics::logLevelFailed(platform::World& world, const std::string& level, const std::string& levelNo) {
  // Spaces are replaced in the level name but not in the number: "Desert Run" and "3" give
  // "level_failed_Desert_Run_3".
  std::string event = "level_failed_" + underscored(level) + "_" + levelNo;
  send(world, event);
  world.log().info("Analytics: " + event);
}

void CustomAnalytics::logLevelCompleted(platform::World& world, const std::string& level, const std::string& levelNo) {
  std::string event = "level_completed_" + underscored(level) + "_" + levelNo;
  send(world, event);
  world.log().info("Analytics: " + event);
}

void CustomAnalytics::logDesignEvent(platform::World& world, const std::string& eventName) {
  // No stem is added: "shop open" is sent as "shop_open".
  std::string event = underscored(eventName);
  send(world, event);
  world.log().info("Analytics: " + event);
}
