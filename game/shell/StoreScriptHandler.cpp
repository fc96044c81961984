/*
 * Keeps the coin balance in SavedProgress, with totalEarnedCoins as a copy refreshed on each get
 * and set. Rewards and prices come from scene-filled tables through one bounds-checked lookup.
 */
#include "game/shell/StoreScriptHandler.h"

#include <fmt/format.h>

#include <limits>

#include "game/shell/SavedProgress.h"
#include "platform/core/Fault.h"
#include "platform/core/World.h"

namespace {
// An entry of a price table; an index outside it is a content error, reported as a fault.
int entry(const std::vector<int>& table, int index, const char* what) {
  // A table of 3 entries accepts 0 to 2. The negative test matters because the cast below would
  // turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(table.size()))
    throw platform::Fault(what, fmt::format("index {} outside the table of {} entries", index, table.size()));
  return table[static_cast<std::size_t>(index)];
}
}  // namespace

void StoreScriptHandler::onAwake() {
  if (!storeScript)
    storeScript = this;
  else
    world().destroy(gameObject());
  world().keepAcrossLoads(gameObject());
}

int StoreScriptHandler::getTotalEarnedCoins() {
  totalEarnedCoins = SavedProgress::of(*this).totalCoinsEarned();
  return totalEarnedCoins;
}

void StoreScriptHandler::setTotalEarnedCoins(int temp) {
  totalEarnedCoins = temp;
  SavedProgress::of(*this).setTotalCoinsEarned(temp);
}

void StoreScriptHandler::firstTimeComing(int temp) {
  SavedProgress& progress = SavedProgress::of(*this);
  // Any stored value but 0 means the grant was made, so later calls leave the balance alone.
  if (progress.firstTimeComing() != 0) return;
  progress.setFirstTimeComing(1);
  setTotalEarnedCoins(temp);
}

int StoreScriptHandler::getRewardOfLevel(int temp) const { return entry(rewardPerLevels, temp, "rewardPerLevels"); }

int StoreScriptHandler::returnCostOfProduct(int temp) const { return entry(costOfProduct, temp, "costOfProduct"); }

// At a price of 500, a balance of 500 passes and 499 does not.
bool StoreScriptHandler::buyCurrentProduct(int temp) { return getTotalEarnedCoins() >= returnCostOfProduct(temp); }

int StoreScriptHandler::sumOfCoins(int balance, int coins) {
  // Widened before adding, because int overflow is undefined: 2147483647 plus 1 is held at
  // 2147483647.
  long long sum = static_cast<long long>(balance) + coins;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}
