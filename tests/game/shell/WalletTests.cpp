/*
 * Checks the coin wallet component: one shared instance, a grant given once, a price check and
 * guarded table lookups. The fixture adds wallets to a running game by hand, and the balance is
 * checked directly in the preference store.
 */
#include <gtest/gtest.h>

#include "game/shell/StoreScriptHandler.h"
#include "platform/store/PrefsStore.h"
#include "support/GameRun.h"

using testing_support::GameRun;

namespace {

class Wallet : public ::testing::Test {
protected:
  StoreScriptHandler& add(const std::string& name) {
    auto& w = run.world().createObject(name).addComponent<StoreScriptHandler>();
    w.costOfProduct = {0, 300, 1200};
    return w;
  }
  platform::PrefsStore& store() { return run.world().get<platform::PrefsStore>(); }
  GameRun run{2};
};

TEST_F(Wallet, TheFirstWinsAndSurvivesLoadsWhileADuplicateRemovesItself) {
  StoreScriptHandler& first = add("Wallet");
  // A Ref can be tested after its component is destroyed, where a plain reference would dangle.
  platform::Ref<StoreScriptHandler> second(&add("Wallet2"));
  run.frames(1);
  EXPECT_EQ(StoreScriptHandler::storeScript.get(), &first);
  EXPECT_FALSE(second);
  run.world().loadScene(1);
  run.frames(2);
  EXPECT_EQ(StoreScriptHandler::storeScript.get(), &first);
}

TEST_F(Wallet, TheFirstRunGrantReplacesTheBalanceOnce) {
  StoreScriptHandler& w = add("Wallet");
  store().setInt("TotalCoinsEarned", 20);
  // The grant turns 20 into 500, spending 100 leaves 400, and a repeated grant would show as 500.
  w.firstTimeComing(500);
  w.setTotalEarnedCoins(w.getTotalEarnedCoins() - 100);
  w.firstTimeComing(500);
  EXPECT_EQ(store().getInt("TotalCoinsEarned"), 400);
  EXPECT_EQ(store().getInt("FirstTimeComing_1"), 1);
}

TEST_F(Wallet, APurchaseNeedsAtLeastThePriceAndTakesNothing) {
  StoreScriptHandler& w = add("Wallet");
  // 300 equals the price of product 1 exactly and falls short of the 1200 for product 2.
  w.setTotalEarnedCoins(300);
  EXPECT_TRUE(w.buyCurrentProduct(1));
  EXPECT_FALSE(w.buyCurrentProduct(2));
  EXPECT_EQ(store().getInt("TotalCoinsEarned"), 300);
}

TEST_F(Wallet, AnIndexOutsideATableIsReportedNotRead) {
  StoreScriptHandler& w = add("Wallet");
  // Three prices are set, so 3 is the first index past the end.
  EXPECT_THROW(w.returnCostOfProduct(3), platform::Fault);
  EXPECT_THROW(w.getRewardOfLevel(0), platform::Fault) << "no rewards were set";
}

}  // namespace
