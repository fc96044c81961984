#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// The coin wallet: one for the whole run (the first one wins and survives scene loads). The
// stored balance is the authority; the wallet also holds the level rewards and character prices.
class StoreScriptHandler : public platform::Component {
public:
  inline static platform::Ref<StoreScriptHandler> storeScript;

  int totalEarnedCoins = 0;
  std::vector<int> rewardPerLevels;
  std::vector<int> costOfProduct;

  void onAwake() override;

  int getTotalEarnedCoins();
  void setTotalEarnedCoins(int temp);
  // The first-run grant: replaces the balance with `temp` once per install.
  void firstTimeComing(int temp);
  int getRewardOfLevel(int temp) const;
  int returnCostOfProduct(int temp) const;
  // Whether the balance is at least the character's price; takes no coins.
  bool buyCurrentProduct(int temp);
  // A balance plus coins, held at the largest balance rather than wrapping past it.
  static int sumOfCoins(int balance, int coins);

  static void describe(platform::TypeBuilder<StoreScriptHandler>& t) {
    t.field("totalEarnedCoins", &StoreScriptHandler::totalEarnedCoins)
        .field("rewardPerLevels", &StoreScriptHandler::rewardPerLevels)
        .field("costOfProduct", &StoreScriptHandler::costOfProduct);
    t.method("setTotalEarnedCoins", &StoreScriptHandler::setTotalEarnedCoins)
        .method("firstTimeComing", &StoreScriptHandler::firstTimeComing);
  }
};
