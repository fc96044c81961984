/*
 * Checks how the character panel decides ownership, sells, previews and stores characters, and how
 * its customisation panels switch. Taps drive the usual path: Play opens the panel, the arrow
 * previews the next character, and Buy or Select acts on the one on show. Where no button leads to
 * a case, the test calls the store component directly, after running long enough for the panel to
 * have started. Results are read from the visible buttons, the preferences and the order of events
 * in the trace.
 */
#include <gtest/gtest.h>

#include "game/shell/StoreScriptHandler.h"
#include "game/menu/MenuRun.h"
#include "platform/store/PrefsStore.h"

using namespace menu_testing;

namespace {

// Reads ownership off the buttons: Select shows for an owned character, Buy and the cost badge for
// one still to be bought. It also checks on every call that exactly one of the two buttons shows
// and that the badge goes with Buy, so a half-updated panel fails wherever this is used.
bool ownedShown(GameRun& run) {
  bool select = shown(run, kSelect), buy = shown(run, kBuy), badge = shown(run, "Canvas/PlayerSelection/CostBadge");
  EXPECT_NE(select, buy);
  EXPECT_EQ(buy, badge);
  return select;
}

std::string priceShown(GameRun& run) { return store(run).costOfPlayerText->text(); }

TEST(Selection, AFreshInstallOwnsCharacterZeroOnceThePanelStartsAndNoOther) {
  auto run = menuRun({}, taps({{0.5, kPlay}, {1.0, nextCharacter(0)}}));
  // Stops before the Play tap at 0.5, since character 0 is given to the player when the panel
  // starts and not when the menu loads.
  run->until(0.4);
  EXPECT_FALSE(run->prefs().hasKey("UnlockedPlayer0")) << "the panel has not started yet";
  run->until(0.6);
  EXPECT_EQ(run->prefs().getInt("UnlockedPlayer0"), 1);
  EXPECT_TRUE(ownedShown(*run));
  run->until(1.1);
  EXPECT_FALSE(ownedShown(*run));
  EXPECT_EQ(priceShown(*run), "300");
}

struct StoredOwnership {
  const char* preset;  // null: nothing stored
  bool owned;
};

class OwnershipValue : public ::testing::TestWithParam<StoredOwnership> {};

// Ownership is an exact match with 1: a stored 2 still shows the character as locked, just like 0
// or a missing key.
TEST_P(OwnershipValue, OnlyOneCountsAsOwned) {
  std::vector<std::string> presets;
  if (GetParam().preset) presets.push_back(std::string("UnlockedPlayer1=int:") + GetParam().preset);
  auto run = menuRun(presets, taps({{0.5, kPlay}, {1.0, nextCharacter(0)}}));
  run->until(1.1);
  EXPECT_EQ(ownedShown(*run), GetParam().owned);
}

INSTANTIATE_TEST_SUITE_P(Values, OwnershipValue,
                         ::testing::Values(StoredOwnership{nullptr, false}, StoredOwnership{"0", false},
                                           StoredOwnership{"1", true}, StoredOwnership{"2", false}),
                         [](const auto& c) { return std::string("Stored") + (c.param.preset ? c.param.preset : "None"); });

struct Purchase {
  int balance;
  bool bought;
};

class BuyingCharacterOne : public ::testing::TestWithParam<Purchase> {};

// Character 1 costs 300.
TEST_P(BuyingCharacterOne, NeedsAtLeastThePriceAndWritesTheBalanceBeforeTheOwnership) {
  const Purchase& p = GetParam();
  auto run = menuRun(returning(p.balance), taps({{0.5, kPlay}, {1.0, nextCharacter(0)}, {1.5, kBuy}}));
  run->until(1.6);
  // A balance of 300 leaves 0, 1000 leaves 700, and 299 is one coin short and stays 299.
  int left = p.bought ? p.balance - 300 : p.balance;
  EXPECT_EQ(run->prefs().getInt("TotalCoinsEarned"), left);
  EXPECT_EQ(run->prefs().getInt("UnlockedPlayer1"), p.bought ? 1 : 0);
  EXPECT_EQ(shown(*run, "Canvas/PlayerSelection/NotEnoughCoins"), !p.bought);
  EXPECT_EQ(ownedShown(*run), p.bought);
  for (auto& label : menu(*run).UserCoins) EXPECT_EQ(label->text(), std::to_string(left));
  // frameOf gives -1 when the event never came, which is how a refused purchase shows that it
  // wrote no balance.
  long balanceWritten = run->frameOf("prefs set TotalCoinsEarned int " + std::to_string(left));
  if (!p.bought) {
    EXPECT_EQ(balanceWritten, -1);
    EXPECT_EQ(run->count("prefs set UnlockedPlayer1"), 0);
    return;
  }
  auto events = run->events();
  // position gives events.size() for an event that is absent, so a missing ownership write would
  // pass here; the check of UnlockedPlayer1 above rules that out.
  EXPECT_LT(position(events, "prefs set TotalCoinsEarned int " + std::to_string(left)), position(events, "prefs set UnlockedPlayer1 int 1"));
  EXPECT_EQ(store(*run).temp, left);
}

INSTANTIATE_TEST_SUITE_P(Balances, BuyingCharacterOne, ::testing::Values(Purchase{300, true}, Purchase{299, false}, Purchase{1000, true}),
                         [](const auto& c) { return "Balance" + std::to_string(c.param.balance); });

TEST(Selection, TheCharacterOnShowIsWhatGetsStored) {
  auto run = menuRun({"currentSelectedPlayer=int:3"},
                     taps({{0.5, kPlay}, {1.0, kSelect}, {1.5, "Canvas/LevelSelection/PlayersButton"}, {2.0, nextCharacter(0)}}));
  // The stored choice of 3 is not taken up by the preview: the panel opens on character 0, and
  // Select overwrites the 3 with it.
  run->until(1.1);
  EXPECT_EQ(run->prefs().getInt("currentSelectedPlayer"), 0) << "select without previewing stores the first character";
  EXPECT_TRUE(shown(*run, "Canvas/LevelSelection"));
  run->until(2.1);
  EXPECT_EQ(run->prefs().getInt("currentSelectedPlayer"), 1) << "previewing a locked character stores it too";
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(shown(*run, "Canvas/PlayerSelection/Characters/Character" + std::to_string(i)), i == 1) << i;
}

TEST(Selection, CharactersOneAndTenHaveKeysOfTheirOwn) {
  auto run = menuRun(returning(5000, {"UnlockedPlayer1=int:1"}), taps({{0.5, kPlay}}));
  run->until(0.6);
  SelectionStoreHandler& s = store(*run);
  auto& characters = run->object("Canvas/PlayerSelection/Characters");
  // Adds previews 5 to 10 behind the existing five, so that index 10 exists and its key,
  // UnlockedPlayer10, begins with the whole of UnlockedPlayer1.
  for (int i = 5; i <= 10; ++i) s.objectSelected.emplace_back(&run->world().createObject("Character" + std::to_string(i), &characters));
  // resize gives 700 only to the entries it adds and leaves the existing prices alone. Buying
  // character 10 therefore takes 5000 to 4300.
  StoreScriptHandler::storeScript->costOfProduct.resize(11, 700);
  s.selectedChar(10);
  EXPECT_FALSE(ownedShown(*run));
  s.buyProduct();
  s.selectedChar(1);
  EXPECT_TRUE(ownedShown(*run));
  EXPECT_EQ(run->count("prefs set UnlockedPlayer10 int 1"), 1);
  // The trailing space matters: without it the text would also match the write of
  // UnlockedPlayer10.
  EXPECT_EQ(run->count("prefs set UnlockedPlayer1 "), 0);
  EXPECT_EQ(run->prefs().getInt("TotalCoinsEarned"), 4300);
}

TEST(Selection, UnlockingEveryCharacterShowsTheOneOnShowAsOwned) {
  auto run = menuRun({}, taps({{0.5, kPlay}, {1.0, nextCharacter(0)}}));
  run->until(1.1);
  store(*run).UnlockAllGuns();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(run->prefs().getInt("UnlockedPlayer" + std::to_string(i)), 1) << i;
  EXPECT_TRUE(ownedShown(*run));
}

TEST(Selection, ACharacterOutsideThePreviewsIsAFaultThatChangesNothing) {
  auto run = menuRun({}, taps({{0.5, kPlay}}));
  run->until(0.6);
  // The previews are 0 to 4, so 5 is the first index outside them. The guard takes the fault,
  // which lets the test go on and see that the selection, the preview and the preferences are as
  // before.
  run->world().guard(store(*run), "selectedChar", [&] { store(*run).selectedChar(5); });
  EXPECT_EQ(run->world().faultCount(), 1);
  EXPECT_EQ(store(*run).currentSelected, 0);
  EXPECT_TRUE(shown(*run, "Canvas/PlayerSelection/Characters/Character0"));
  EXPECT_EQ(run->count("prefs set currentSelectedPlayer"), 0);
}

TEST(Customisation, ACategoryOpensInTheCommonFrameAndBackReturnsToTheCategories) {
  const std::string sel = "Canvas/PlayerSelection/";
  auto run = menuRun({}, taps({{0.5, kPlay}, {1.0, sel + "Customize/HairButton"}, {1.5, sel + "AllCustoms/HairColours/BackButton"}}));
  // Lists the panels from the outside in: the categories, the common frame, then the three pages
  // inside the frame. A category needs both its page and the frame shown, and Back has to hide
  // both.
  auto panels = [&] {
    std::vector<bool> out;
    for (const char* p : {"Customize", "AllCustoms", "AllCustoms/Outfits", "AllCustoms/HairColours", "AllCustoms/EyeColours"})
      out.push_back(shown(*run, sel + p));
    return out;
  };
  run->until(1.1);
  EXPECT_EQ(panels(), (std::vector<bool>{false, true, false, true, false}));
  run->until(1.6);
  EXPECT_EQ(panels(), (std::vector<bool>{true, false, false, false, false}));
}

}  // namespace
