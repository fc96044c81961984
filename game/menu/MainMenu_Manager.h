#pragma once
#include <memory>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class SelectionStoreHandler;

// The main menu's controller: its panels (main, player selection, level selection, settings,
// shop, loading), the menu music, the coin labels and the first-run grant, and the choice of a
// level, which loads the gameplay scene behind the loading panel.
//
// Level button i is child i of `levelsParent`; its first child is its lock overlay, and the level
// is open exactly while that overlay is inactive.
class MainMenu_Manager : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;
  using Picture = std::shared_ptr<const platform::Sprite>;
  inline static platform::Ref<MainMenu_Manager> mmsh;

  bool isLoading = false;
  platform::Ref<platform::Image> LoadingBar;
  platform::Ref<platform::Text> loading_Text;
  Object loadingPanel;
  float loadingDelayTime = 0;
  Object mainMenu;
  Object settingsDialoug;
  Object Shop;
  platform::Ref<platform::Image> soundButton;
  Picture soundOn, SoundOff;
  bool soundState = true;
  Object levelSelection;
  bool inLevelSelection = false;
  Object levelsParent;
  std::vector<Object> Levels;
  int totalLevelsUnlocked = 0;
  Object selectionScene;
  bool inSelectionScene = false;
  std::vector<platform::Ref<platform::Text>> UserCoins;
  int coinstoadd = 0;
  platform::Ref<SelectionStoreHandler> selectionStoreHandler;

  void onStart() override;
  void onLateFrame() override;

  void showSelectionScene();
  void showLevelSelection();
  // Opens all ten levels, whatever the stored progress.
  void initLevelSelection();
  // Stores the level and loads the gameplay scene, unless the level's lock overlay is up.
  void selectLevel(int level);
  // One panel back: level selection to player selection, player selection to the main panel.
  void backFromLevelSelection();
  // Level selection straight back to the main panel.
  void NewBackFromLevelS();
  void settingsDialougStatus(bool show);
  // Silences every sound of the app through the master volume, or restores the stored one.
  void SoundToggle();
  void PlayButtonClickSound();
  void Exitbtn();
  void GotoShop();
  void updateCoins();
  void HandleOnRewardedVideoCompleted();
  void ShowRewardedVideo();
  void OpenPrivacyLink();
  void OpenMoreapps();
  void rateUsApp();
  // Loads the gameplay scene, showing its progress on the loading panel until it is done.
  platform::Sequence LoadScene();
  // Shows the loading panel for `loadingDelayTime` seconds while its bar fills.
  void showLoadingImage();

  static void describe(platform::TypeBuilder<MainMenu_Manager>& t);

private:
  platform::GameObject& levelButton(int level) const;
  platform::GameObject& lockOverlay(int level) const;
  platform::Sequence showLoadingImageSteps();
  void openLink(const char* settingsKey);
};
