/*
 * Keeps the device's facts in fields and turns the effects defined here into trace entries.
 * Construction loads the profile's facts over the field defaults, and applyFacts can change them
 * again later, each time through the same check. The setters for resolution, quality and frame
 * rate write those same fields, so facts() reports what the game last set. Pings alone take time:
 * startPing queues them and beginFrame settles them against the real-time clock.
 */
#include "platform/device/HeadlessDevice.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

#include "platform/core/Format.h"
#include "platform/core/JsonFile.h"
#include "platform/core/World.h"
#include "platform/device/QualityTable.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// The upper bound keeps a later get<int>() from narrowing: 3000000000 is refused. So is 40.0,
// which JSON parses as a float.
bool wholeAtLeast(const Json& j, int least) {
  return j.is_number_integer() && j >= least && j <= std::numeric_limits<int>::max();
}

// The shape text completes the message "device fact ... must be ...", so its wording has to read
// on from there.
struct FactShape {
  const char* key;
  const char* shape;
  bool (*fits)(const Json&);
};

constexpr FactShape kFacts[] = {
    {"network", "true or false", [](const Json& j) { return j.is_boolean(); }},
    {"pingMs", "a whole number of milliseconds >= 0", [](const Json& j) { return wholeAtLeast(j, 0); }},
    {"memoryMB", "a whole number of megabytes >= 0", [](const Json& j) { return wholeAtLeast(j, 0); }},
    {"platform", "a string", [](const Json& j) { return j.is_string(); }},
    {"screen", "[width, height] in pixels > 0",
     [](const Json& j) { return j.is_array() && j.size() == 2 && wholeAtLeast(j[0], 1) && wholeAtLeast(j[1], 1); }},
    {"qualityLevel", "a whole number", [](const Json& j) { return wholeAtLeast(j, std::numeric_limits<int>::min()); }},
    {"targetFrameRate", "a whole number",
     [](const Json& j) { return wholeAtLeast(j, std::numeric_limits<int>::min()); }},
};

}  // namespace

HeadlessDevice::HeadlessDevice(World& world, const std::filesystem::path& profile) : world_(world) {
  loadProfile(profile / "device.json");
}

void HeadlessDevice::loadProfile(const std::filesystem::path& file) {
  std::error_code ec;
  // Without the file the field defaults stand. The error code makes a path that cannot be examined
  // count as absent instead of throwing.
  if (!std::filesystem::exists(file, ec)) return;
  const Json facts = readJsonFile(file, "device settings " + file.string());
  try {
    applyFacts(facts);
  } catch (const std::invalid_argument& e) {
    // checkFacts knows no file name, so its complaint is rethrown here with the file in front.
    throw std::runtime_error(fmt::format("device settings {}: {}", file.string(), e.what()));
  }
}

void HeadlessDevice::checkFacts(const Json& facts) {
  if (!facts.is_object()) throw std::invalid_argument("device facts must be a JSON object");
  for (const auto& [key, value] : facts.items()) {
    const FactShape* known = nullptr;
    for (const FactShape& f : kFacts)
      if (key == f.key) known = &f;
    if (!known) throw std::invalid_argument(fmt::format("unknown device fact \"{}\"", key));
    if (!known->fits(value))
      throw std::invalid_argument(fmt::format("device fact \"{}\" must be {}, not {}", key, known->shape,
                                              jsonExcerpt(value)));
  }
}

void HeadlessDevice::applyFacts(const Json& facts) {
  // Checking everything first makes the call all or nothing: {"pingMs": 80, "screen": [0, 720]}
  // throws before pingMs_ changes. After that, a missing key falls back to the field's current
  // value.
  checkFacts(facts);
  network_ = facts.value("network", network_);
  pingMs_ = facts.value("pingMs", pingMs_);
  memoryMB_ = facts.value("memoryMB", memoryMB_);
  platform_ = facts.value("platform", platform_);
  if (facts.contains("screen")) {
    width_ = facts["screen"][0].get<int>();
    height_ = facts["screen"][1].get<int>();
  }
  quality_ = facts.value("qualityLevel", quality_);
  targetFrameRate_ = facts.value("targetFrameRate", targetFrameRate_);
}

// The keys must match kFacts, or applyFacts would refuse the result. The inner {width_, height_}
// becomes a JSON array because its elements are not key and value pairs.
Json HeadlessDevice::facts() const {
  return {{"network", network_},       {"pingMs", pingMs_},         {"memoryMB", memoryMB_},
          {"platform", platform_},     {"screen", {width_, height_}}, {"qualityLevel", quality_},
          {"targetFrameRate", targetFrameRate_}};
}

void HeadlessDevice::vibrate() { trace("vibrate"); }

// Headless pings reach no address: their answer is the profile's ping time.
std::shared_ptr<const Ping> HeadlessDevice::startPing(const std::string& /*address*/) {
  auto ping = std::make_shared<Ping>();
  // With no network the ping is never queued, so the caller's copy keeps done false for good.
  if (!network_) trace("ping", "none");
  // Due time and answer are fixed now, so a later change of pingMs leaves this ping alone. At 40
  // ms, a ping started at 10.0 s falls due at 10.04 s; dividing by 1000.0 keeps the fraction.
  if (network_) pings_.push_back({ping, world_.time().realtime() + pingMs_ / 1000.0, pingMs_});
  return ping;
}

void HeadlessDevice::setResolution(int width, int height, bool fullScreen) {
  width_ = width;
  height_ = height;
  fullScreen_ = fullScreen;
  trace("resolution", fmt::format("{} {} {}", width, height, fullScreen));
}

void HeadlessDevice::setFullScreen(bool on) {
  fullScreen_ = on;
  trace("fullscreen", fmt::format("{}", on));
}

void HeadlessDevice::setSleepTimeout(int seconds) { trace("sleeptimeout", formatNumber(seconds)); }

// Only levels of the quality table can be applied.
void HeadlessDevice::setQualityLevel(int level) {
  // Called for its exception alone: a refused level throws before the field or the trace changes.
  qualityLevelOf(level);
  quality_ = level;
  trace("quality", formatNumber(level));
}

void HeadlessDevice::setTargetFrameRate(int fps) {
  targetFrameRate_ = fps;
  trace("fps target", formatNumber(fps));
}

void HeadlessDevice::setVSync(int count) { trace("vsync", formatNumber(count)); }

void HeadlessDevice::quit() {
  quitRequested_ = true;
  trace("quit");
}

void HeadlessDevice::openLink(const std::string& url) {
  openedLinks_.push_back(url);
  trace("link", url);
}

// A ping falls due pingMs after it started; it arrives only if the network is reachable then.
void HeadlessDevice::beginFrame() {
  const double now = world_.time().realtime();
  std::vector<PendingPing> waiting;
  for (PendingPing& p : pings_) {
    if (now + kTimeSlack < p.due) {
      waiting.push_back(std::move(p));
    } else if (network_) {
      p.ping->done = true;
      p.ping->timeMs = p.ms;
      trace("ping", formatNumber(p.ms));
    } else {
      // A lost ping leaves the queue with done still false and timeMs still -1, so a caller
      // waiting on it needs its own time limit.
      trace("ping", "none");
    }
  }
  pings_ = std::move(waiting);
}

void HeadlessDevice::trace(const char* kind, const std::string& details) const { world_.trace().emit(kind, details); }

}  // namespace platform
