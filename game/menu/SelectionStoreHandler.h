#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Renderer.h"
#include "platform/ui/Text.h"

// The player-selection panel: shows one character at a time, buys a locked one with coins and
// confirms an owned one, which moves the menu on to level selection. Character i has the preview
// objectSelected[i], the wallet's price i and the ownership key "UnlockedPlayer<i>" (owned when 1).
class SelectionStoreHandler : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;

  std::vector<Object> objectSelected;
  int currentSelected = 0;
  Object cameraLookingAtPlayer;
  Object selectPlayer;
  Object buyPlayer;
  Object costOfPlayer;
  Object notEnoughCoins;
  platform::Ref<platform::Text> costOfPlayerText;
  // Appearance choices of the customisation panels; kept for the scene, not applied yet.
  std::vector<platform::Ref<platform::Renderer>> eyes;
  std::vector<platform::Color> eyesMat;
  std::vector<platform::Ref<platform::Renderer>> hair;
  std::vector<platform::Color> hairMat;
  Object customizationPanel;
  Object outfits;
  Object hairclr;
  Object eyesclr;
  Object allCustoms;
  int temp = 0;  // the balance after the last purchase

  // Character 0 is always owned.
  void onStart() override;

  // Shows that character alone, stores it as the current player and shows select or buy.
  void selectedChar(int character);
  void checkUnlockedState();
  // Buys the character on show when the balance is at least its price.
  void buyProduct();
  // Confirms the character on show and goes on to level selection.
  void selectedPlayer();
  void UnlockAllGuns();
  void SelectOutFits();
  void SelectHairs();
  void SelectEyes();
  void BackToMainCustoms();
  // The eye-colour buttons call this; eye colours are not applied.
  void selectedCharEyes() {}

  static void describe(platform::TypeBuilder<SelectionStoreHandler>& t);

private:
  // Select button for an owned character, buy button and price badge for a locked one.
  void showOwned(bool owned);
  void openCustoms(platform::GameObject& category);
};
