#pragma once
#include <nlohmann/json.hpp>

#include "platform/core/Subsystem.h"
#include "platform/services/AdNetworks.h"
#include "platform/services/HeadlessAdNetwork.h"

namespace platform {

class World;

// The two simulated networks of a headless run. Both have a rewarded video and every ad is
// watched until the run says otherwise through its facts, every key optional:
// {"primaryVideoLoaded": bool, "secondaryVideoLoaded": bool, "outcome": "watched" | "failed" | "closed",
//  "waitForOutcome": bool}; with "waitForOutcome" a shown ad that fills waits for the next
// "outcome" (a player decides it).
class HeadlessAdNetworks : public AdNetworks, public Subsystem {
public:
  explicit HeadlessAdNetworks(World& world);

  // A std::invalid_argument naming the first unknown key or fact of the wrong shape.
  static void checkFacts(const nlohmann::json& facts);
  // Checks all the facts, then applies them.
  void applyFacts(const nlohmann::json& facts);

  AdNetwork& primary() override { return primary_; }
  AdNetwork& secondary() override { return secondary_; }
  const HeadlessAdNetwork& primaryNetwork() const { return primary_; }
  const HeadlessAdNetwork& secondaryNetwork() const { return secondary_; }

  void beginFrame() override;

private:
  HeadlessAdNetwork primary_;
  HeadlessAdNetwork secondary_;
};

}  // namespace platform
