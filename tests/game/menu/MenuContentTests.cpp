/*
 * Plays the menu through scripted input and checks the outcome in the scene objects, the stored
 * preferences and the event trace. A script is one string of timed lines; the run advances with
 * until(), and each check reads the state as it stands at that moment, so the order of until()
 * calls and checks matters. The two journeys start at scene 0 on an empty profile and must accept
 * the policy first, while the other tests start straight in the menu with it accepted. The wallet
 * and the gameplay script are reached through statics, which hold something only once a run has
 * gone far enough to set them.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/gameplay/GameplayScript_Handler.h"
#include "game/menu/MenuRun.h"
#include "game/shell/StoreScriptHandler.h"
#include "platform/animation/Animation.h"
#include "platform/animation/FigureLook.h"
#include "platform/core/Transform.h"
#include "platform/store/PrefsStore.h"

using namespace menu_testing;

namespace {

constexpr const char* kAcceptPolicy = "Canvas/PolicyPanel/AcceptButton";
constexpr double kMenuStarts = 14.5;  // the splash hands over after 14 s

// Every tap of the script reached the button it named.
void expectNoRefusals(GameRun& run) {
  // rfind with start position 0 can match only at the very beginning, so this is a prefix test
  // that does not scan the rest of the event.
  for (const std::string& event : run.events()) EXPECT_NE(event.rfind("input refused", 0), 0u) << event;
}

TEST(MenuJourney, AFreshPlayerBuysTheSecondCharacterChoosesItAndStartsTheFirstLevelByTapsAlone) {
  double t = kMenuStarts;
  testing_support::GameRun run(0, {}, taps({{t, kAcceptPolicy}, {t + 0.5, kPlay}, {t + 1, nextCharacter(0)},
                                            {t + 1.5, kBuy}, {t + 2, kSelect}, {t + 2.5, levelButton(0)}}));
  // The level is tapped at t + 2.5, which leaves 3.5 s for the gameplay scene to load and start.
  run.until(t + 6);
  expectNoRefusals(run);
  EXPECT_EQ(run.world().activeSceneIndex(), 2);
  EXPECT_EQ(run.prefs().getInt("SelectedLevel"), 0);
  EXPECT_EQ(run.prefs().getInt("currentSelectedPlayer"), 1);
  EXPECT_EQ(run.prefs().getInt("UnlockedPlayer1"), 1);
  // The first-run grant of 500 less the second character's price of 300 leaves 200, the same
  // balance the wallet reports below.
  EXPECT_EQ(run.prefs().getInt("TotalCoinsEarned"), 500 - 300);
  ASSERT_TRUE(StoreScriptHandler::storeScript) << "the wallet outlives the menu";
  EXPECT_EQ(StoreScriptHandler::storeScript->getTotalEarnedCoins(), 200);
  ASSERT_TRUE(GameplayScript_Handler::gsh);
  EXPECT_EQ(GameplayScript_Handler::gsh->currentPlayer, 1);
}

TEST(MenuJourney, LosingTheNetworkCoversTheMenuUntilItComesBack) {
  double t = kMenuStarts;
  // The device lines sit between the taps in time order: the network goes at 15, Play is tapped at
  // 15.5 under the panel, the network returns at 16 and Play is tapped again at 16.5.
  std::string input = taps({{t, kAcceptPolicy}}) + R"({"at":15,"device":{"network":false}})" "\n" +
                      taps({{15.5, kPlay}}) + R"({"at":16,"device":{"network":true}})" "\n" + taps({{16.5, kPlay}});
  testing_support::GameRun run(0, {}, input);
  // Stops after the covered tap and before the network returns, the only stretch in which the
  // panel and the refusal can both be seen.
  run.until(15.6);
  EXPECT_TRUE(run.world().findPath("InternetChecker/NoInternetPanel")->activeInHierarchy());
  EXPECT_EQ(run.count("input refused Canvas/Menu/PlayButton covered by InternetChecker/NoInternetPanel"), 1);
  run.until(16.6);
  EXPECT_FALSE(run.world().findPath("InternetChecker/NoInternetPanel")->activeInHierarchy());
  EXPECT_TRUE(shown(run, "Canvas/PlayerSelection"));
}

// The store's characters have no animator: posed, their looks breathe with their idle clip, and
// the menu plays to the same trace as it does unposed.
TEST(MenuFigures, TheStoresCharactersBreatheWhilePosedAndTheTraceStaysTheSame) {
  const std::string input = taps({{0.5, kPlay}, {1.5, nextCharacter(0)}});
  // Copied out because the first run is destroyed at the end of the block, before the posed one is
  // built.
  std::vector<std::string> unposed;
  {
    auto plain = menuRun({}, input);  // one run at a time: the menu's lasting services are one a process
    plain->until(2.5);
    unposed = plain->lines();
  }
  auto run = menuRun({}, input);
  run->world().get<platform::Animation>().setPosing(true);
  run->until(2);
  const auto& look = *run->object("Canvas/PlayerSelection/Characters/Character1/Model").getComponent<platform::FigureLook>();
  ASSERT_TRUE(look.isActiveAndEnabled()) << "the second character is shown";
  ASSERT_NE(look.pose(), nullptr);
  const int chest = 2;  // Hips, Spine, Chest
  const platform::Quat before = look.pose()->local(chest).rotation;
  run->until(2.5);
  // The dot product of two unit quaternions is the cosine of half the angle between them, and its
  // sign is dropped because q and -q are the same rotation. Staying below 1 - 1e-7 asks for a turn
  // of roughly 0.05 degrees, so equal poses fail.
  EXPECT_LT(std::abs(glm::dot(before, look.pose()->local(chest).rotation)), 1 - 1e-7) << "the chest moves as it breathes";
  // Both runs stop at 2.5 s; a different end time would make the traces differ in length.
  EXPECT_EQ(run->lines(), unposed);
}

class LevelButton : public ::testing::TestWithParam<int> {};

TEST_P(LevelButton, StoresItsOwnLevel) {
  int level = GetParam();
  auto run = menuRun({}, taps({{0.5, kPlay}, {1.0, kSelect}, {1.5, levelButton(level)}}));
  run->until(1.6);
  expectNoRefusals(*run);
  // The default of -1 tells a stored level 0 from nothing stored.
  EXPECT_EQ(run->prefs().getInt("SelectedLevel", -1), level);
  EXPECT_EQ(run->count("scene load 2 async"), 1);
}

// The end of Range is exclusive, so the levels are 0 to 9.
INSTANTIATE_TEST_SUITE_P(AllTen, LevelButton, ::testing::Range(0, 10));

TEST(Prices, TheGrantBuysTheSecondCharacterAndTheFirstLevelsPayForTheNext) {
  auto run = menuRun();
  // The wallet's static is read only after a frame has run, since the scene has to start first.
  run->frames(1);
  StoreScriptHandler& wallet = *StoreScriptHandler::storeScript;
  ASSERT_GE(wallet.costOfProduct.size(), 4u);
  ASSERT_EQ(wallet.rewardPerLevels.size(), 10u);
  EXPECT_EQ(wallet.returnCostOfProduct(0), 0);
  // Coins and level carry over from one character to the next, so each level's reward is spent
  // once. Character 1 costs 300 of the 500 granted, needs no level and leaves 200 towards
  // character 2.
  int coins = 500, level = 0;
  for (std::size_t character = 1; character < wallet.costOfProduct.size(); ++character) {
    int price = wallet.returnCostOfProduct(static_cast<int>(character));
    int levelsPlayed = 0;
    for (; coins < price && level < 10; ++level, ++levelsPlayed) coins += wallet.getRewardOfLevel(level);
    ASSERT_GE(coins, price) << "character " << character << " cannot be earned in the ten levels";
    // Character 1 must be affordable from the grant alone; each later one may take at most three
    // further levels.
    EXPECT_LE(levelsPlayed, character == 1 ? 0 : 3) << "character " << character;
    coins -= price;
  }
  for (int l = 0; l < 10; ++l) EXPECT_GT(wallet.getRewardOfLevel(l), 0) << "level " << l;
}

TEST(Preview, DraggingOnTheCharacterTurnsItThroughThePanel) {
  std::string input = taps({{0.5, kPlay}}) + R"({"at":1.0,"pointer":"down","x":640,"y":360})" "\n"
                      R"({"at":1.1,"pointer":"drag","x":740,"y":360})" "\n"
                      R"({"at":1.2,"pointer":"up","x":740,"y":360})" "\n";
  auto run = menuRun({}, input);
  run->until(1.3);
  platform::Transform& model = run->object("Canvas/PlayerSelection/Characters/Character0/Model").transform();
  // The angle read back from the quaternion lies between -90 and 90 degrees, so the test asks for
  // the direction of the turn and not its exact size.
  float yaw = glm::degrees(glm::eulerAngles(model.rotation()).y);
  EXPECT_LT(yaw, -1.0f) << "a drag to the right turns the preview by a negative angle";
}

TEST(Overlays, TheShopLeadsToTheCharactersAndTheBackKeyClosesIt) {
  std::string input = taps({{0.5, "Canvas/Menu/ShopButton"}}) + R"({"at":1.0,"key":"Escape","action":"press"})" "\n"
                      R"({"at":1.1,"key":"Escape","action":"release"})" "\n" +
                      taps({{1.5, "Canvas/Menu/ShopButton"}, {2.0, "Canvas/Shop/CharactersButton"}});
  auto run = menuRun({}, input);
  // Each stop falls just after one step of the script: shop opened at 0.5, closed by Escape at
  // 1.0, then left for the characters at 2.0.
  run->until(0.6);
  EXPECT_TRUE(shown(*run, "Canvas/Shop"));
  run->until(1.2);
  EXPECT_FALSE(shown(*run, "Canvas/Shop"));
  run->until(2.1);
  expectNoRefusals(*run);
  EXPECT_FALSE(shown(*run, "Canvas/Shop"));
  EXPECT_TRUE(shown(*run, "Canvas/PlayerSelection"));
  EXPECT_FALSE(shown(*run, "Canvas/Menu"));
}

}  // namespace
