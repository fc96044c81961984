/*
 * Turns a JSON object of facts into settings on two simulated ad networks. The whole object is
 * validated before the first setter runs, so a rejected one changes neither network. Load state is
 * set per network, while the outcome and the waiting flag go to both. beginFrame then has the
 * primary deliver before the secondary.
 */
#include "platform/services/HeadlessAdNetworks.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

#include "platform/core/JsonFile.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// The index of the matching name becomes the enum value, so the names must stand in enumerator
// order, counted from zero. A value that is not a string, or matches no name, gives nullopt.
std::optional<AdOutcome> outcomeOf(const Json& j) {
  const auto& names = EnumNames<AdOutcome>::names;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (j.is_string() && j == names[i]) return static_cast<AdOutcome>(i);
  return std::nullopt;
}

}  // namespace

HeadlessAdNetworks::HeadlessAdNetworks(World& world)
    : primary_(world, HeadlessAdNetwork::Role::Primary), secondary_(world, HeadlessAdNetwork::Role::Secondary) {}

void HeadlessAdNetworks::checkFacts(const Json& facts) {
  // An empty object passes and changes nothing.
  if (!facts.is_object()) throw std::invalid_argument("ad facts must be a JSON object");
  for (const auto& [key, value] : facts.items()) {
    if (key == "primaryVideoLoaded" || key == "secondaryVideoLoaded" || key == "waitForOutcome") {
      if (!value.is_boolean())
        throw std::invalid_argument(fmt::format("ad fact \"{}\" must be true or false, not {}", key,
                                                jsonExcerpt(value)));
    } else if (key == "outcome") {
      if (!outcomeOf(value))
        throw std::invalid_argument(
            fmt::format("ad fact \"outcome\" must be \"watched\", \"failed\" or \"closed\", not {}",
                                                jsonExcerpt(value)));
    } else {
      throw std::invalid_argument(fmt::format("unknown ad fact \"{}\"", key));
    }
  }
}

void HeadlessAdNetworks::applyFacts(const Json& facts) {
  checkFacts(facts);
  if (facts.contains("primaryVideoLoaded")) primary_.setVideoLoaded(facts["primaryVideoLoaded"].get<bool>());
  if (facts.contains("secondaryVideoLoaded")) secondary_.setVideoLoaded(facts["secondaryVideoLoaded"].get<bool>());
  if (facts.contains("waitForOutcome")) {
    primary_.setWaitForOutcome(facts["waitForOutcome"].get<bool>());
    secondary_.setWaitForOutcome(facts["waitForOutcome"].get<bool>());
  }
  if (facts.contains("outcome")) {
    // The dereference relies on checkFacts having refused an outcome that matches no name.
    const AdOutcome outcome = *outcomeOf(facts["outcome"]);
    primary_.setOutcome(outcome);
    secondary_.setOutcome(outcome);
  }
}

void HeadlessAdNetworks::beginFrame() {
  primary_.deliver();
  secondary_.deliver();
}

}  // namespace platform
