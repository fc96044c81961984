/*
 * Runs player selection: it previews a character, sells it for coins and stores the choice before
 * opening level selection. selectedChar sets currentSelected, and the price, the purchase and the
 * final choice all act on it. Ownership is kept in SavedProgress and coins in StoreScriptHandler,
 * while showOwned switches between the buy and select buttons. A second group of methods swaps the
 * customization panel for one category of looks and back.
 */
#include "game/menu/SelectionStoreHandler.h"

#include <fmt/format.h>

#include <string>

#include "game/menu/MainMenu_Manager.h"
#include "game/shell/SavedProgress.h"
#include "game/shell/StoreScriptHandler.h"
#include "platform/core/Fault.h"

namespace {
constexpr int kOwned = 1;
}  // namespace

void SelectionStoreHandler::onStart() {
  SavedProgress& progress = SavedProgress::of(*this);
  // Character 0 is given for free, so the player has one to select from the start; the store is
  // written only while its entry is still 0.
  if (progress.unlockedPlayer(0) == 0) progress.setUnlockedPlayer(0, kOwned);
}

void SelectionStoreHandler::selectedChar(int character) {
  // Checked before anything changes, so a wrong index leaves the current preview and the stored
  // choice as they were.
  if (character < 0 || character >= static_cast<int>(objectSelected.size()))
    throw platform::Fault("objectSelected", fmt::format("no preview for character {} among {}", character, objectSelected.size()));
  currentSelected = character;
  for (std::size_t i = 0; i < objectSelected.size(); ++i)
    objectSelected[i]->setActive(static_cast<int>(i) == currentSelected);
  SavedProgress::of(*this).setCurrentSelectedPlayer(currentSelected);
  checkUnlockedState();
}

// The price is looked up only for a character not yet owned, since showOwned hides it otherwise.
void SelectionStoreHandler::checkUnlockedState() {
  bool owned = SavedProgress::of(*this).unlockedPlayer(currentSelected) == kOwned;
  showOwned(owned);
  if (!owned) costOfPlayerText->setText(std::to_string(StoreScriptHandler::storeScript->returnCostOfProduct(currentSelected)));
}

void SelectionStoreHandler::showOwned(bool owned) {
  costOfPlayer->setActive(!owned);
  buyPlayer->setActive(!owned);
  selectPlayer->setActive(owned);
}

void SelectionStoreHandler::buyProduct() {
  StoreScriptHandler& wallet = *StoreScriptHandler::storeScript;
  // A refusal opens the notice and returns before the balance or the ownership is written here.
  if (!wallet.buyCurrentProduct(currentSelected)) {
    notEnoughCoins->setActive(true);
    return;
  }
  // The price is taken off here: 500 coins and a price of 300 leave 200, which becomes the new
  // balance.
  temp = wallet.getTotalEarnedCoins() - wallet.returnCostOfProduct(currentSelected);
  wallet.setTotalEarnedCoins(temp);
  showOwned(true);
  SavedProgress::of(*this).setUnlockedPlayer(currentSelected, kOwned);
  // Last, so that the menu's labels show the balance after the purchase.
  MainMenu_Manager::mmsh->updateCoins();
}

void SelectionStoreHandler::selectedPlayer() {
  SavedProgress::of(*this).setCurrentSelectedPlayer(currentSelected);
  // Needs a started menu, since MainMenu_Manager::onStart is what sets mmsh.
  MainMenu_Manager::mmsh->showLevelSelection();
}

// Works on characters, whatever its name says: each one with a preview is marked owned, then the
// buttons are refreshed for the one on show.
void SelectionStoreHandler::UnlockAllGuns() {
  SavedProgress& progress = SavedProgress::of(*this);
  for (std::size_t i = 0; i < objectSelected.size(); ++i) progress.setUnlockedPlayer(static_cast<int>(i), kOwned);
  checkUnlockedState();
}

// Opens the given category without closing the other two, and so relies on BackToMainCustoms
// having closed them.
void SelectionStoreHandler::openCustoms(platform::GameObject& category) {
  customizationPanel->setActive(false);
  allCustoms->setActive(true);
  category.setActive(true);
}

void SelectionStoreHandler::SelectOutFits() { openCustoms(*outfits); }
void SelectionStoreHandler::SelectHairs() { openCustoms(*hairclr); }
void SelectionStoreHandler::SelectEyes() { openCustoms(*eyesclr); }

// Closes all three categories because it is not told which one was open.
void SelectionStoreHandler::BackToMainCustoms() {
  customizationPanel->setActive(true);
  allCustoms->setActive(false);
  eyesclr->setActive(false);
  hairclr->setActive(false);
  outfits->setActive(false);
}

void SelectionStoreHandler::describe(platform::TypeBuilder<SelectionStoreHandler>& t) {
  using S = SelectionStoreHandler;
  t.field("objectSelected", &S::objectSelected)
      .field("currentSelected", &S::currentSelected)
      .field("cameraLookingAtPlayer", &S::cameraLookingAtPlayer)
      .field("selectPlayer", &S::selectPlayer)
      .field("buyPlayer", &S::buyPlayer)
      .field("costOfPlayer", &S::costOfPlayer)
      .field("notEnoughCoins", &S::notEnoughCoins)
      .field("costOfPlayerText", &S::costOfPlayerText);
  t.field("eyes", &S::eyes).field("eyesMat", &S::eyesMat).field("hair", &S::hair).field("hairMat", &S::hairMat);
  t.field("customizationPanel", &S::customizationPanel)
      .field("outfits", &S::outfits)
      .field("hairclr", &S::hairclr)
      .field("eyesclr", &S::eyesclr)
      .field("allCustoms", &S::allCustoms)
      .field("temp", &S::temp);
  t.method("selectedChar", &S::selectedChar)
      .method("checkUnlockedState", &S::checkUnlockedState)
      .method("buyProduct", &S::buyProduct)
      .method("selectedPlayer", &S::selectedPlayer)
      .method("UnlockAllGuns", &S::UnlockAllGuns)
      .method("SelectOutFits", &S::SelectOutFits)
      .method("SelectHairs", &S::SelectHairs)
      .method("SelectEyes", &S::SelectEyes)
      .method("BackToMainCustoms", &S::BackToMainCustoms)
      .method("selectedCharEyes", &S::selectedCharEyes);
}
