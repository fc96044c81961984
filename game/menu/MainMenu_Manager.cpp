/*
 * Runs the menu as panels that button methods switch on and off, leading from the main panel
 * through player selection and level selection to the gameplay scene. Two flags record which
 * selection panel is up, and the back button decides by them. onStart has to fill Levels before a
 * level button is used, since the level methods index it. Coins are kept by StoreScriptHandler and
 * choices by SavedProgress; the coin labels are copies that updateCoins must refresh after a
 * change.
 */
#include "game/menu/MainMenu_Manager.h"

#include <fmt/format.h>

#include <string>

#include "game/menu/SelectionStoreHandler.h"
#include "game/shell/AdsManager_Pim.h"
#include "game/shell/SavedProgress.h"
#include "game/shell/SoundManager.h"
#include "game/shell/SceneLoading.h"
#include "game/shell/StoreScriptHandler.h"
#include "game/shell/analytics.h"
#include "platform/audio/Audio.h"
#include "platform/core/Fault.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Settings.h"

namespace {
constexpr int kGameplayScene = 2;
constexpr int kFirstRunCoins = 500;
constexpr int kRewardedVideoBalance = 200;
constexpr float kMenuMusicVolume = 1.0f;
constexpr float kLoadingBarStep = 0.006f;

void requestSelectionAd() { AdsManager_Pim::instance->CallInterstitialAd(Adspref::Selection, false); }
}  // namespace

void MainMenu_Manager::onStart() {
  // The first menu to start becomes the shared one, through which SelectionStoreHandler refreshes
  // the coins and opens level selection.
  if (!mmsh) mmsh = this;
  // The gameplay screens slow time to a hundredth, so the menu sets normal speed itself and relies
  // on no caller to have done it.
  time().setTimeScale(1);
  // Levels is also a registered field and may already hold entries; left in place, they would
  // shift button i away from child i.
  Levels.clear();
  for (const auto& child : levelsParent->children()) Levels.emplace_back(child.get());
  SoundManager::_SoundManager->playMainMenuSounds(kMenuMusicVolume);
  SavedProgress& progress = SavedProgress::of(*this);
  // The flag serves for one arrival: a 1 is put back to 0 here.
  if (progress.comingFromGP() == 1) progress.setComingFromGP(0);
  StoreScriptHandler::storeScript->firstTimeComing(kFirstRunCoins);
  // Comes after the first-run grant so that the labels include it.
  updateCoins();
}

// Moves the bar only for showLoadingImage, which sets isLoading. At 0.006 a frame an empty bar
// needs about 167 frames, whatever loadingDelayTime is. LoadScene does not set the flag; its bar
// follows the load itself.
void MainMenu_Manager::onLateFrame() {
  if (!isLoading) return;
  LoadingBar->setFillAmount(LoadingBar->fillAmount() + kLoadingBarStep);
  if (LoadingBar->fillAmount() == 1.0f) isLoading = false;
}

// Flags and panels must change together, because backFromLevelSelection looks at the flags and not
// at the panels.
void MainMenu_Manager::showSelectionScene() {
  inLevelSelection = false;
  inSelectionScene = true;
  selectionScene->setActive(true);
  mainMenu->setActive(false);
  levelSelection->setActive(false);
  requestSelectionAd();
}

void MainMenu_Manager::showLevelSelection() {
  inLevelSelection = true;
  inSelectionScene = false;
  initLevelSelection();
  mainMenu->setActive(false);
  levelSelection->setActive(true);
  selectionScene->setActive(false);
  analytics::instance->Playbtn_Mainmenu();
  requestSelectionAd();
}

// totalLevelsUnlocked is the index of the last level, not a count, hence the <= in the loop: with
// ten levels it is 9 and overlays 0 to 9 are cleared. A missing button ends in the fault of
// levelButton.
void MainMenu_Manager::initLevelSelection() {
  totalLevelsUnlocked = SavedProgress::kLevelCount - 1;
  for (int i = 0; i <= totalLevelsUnlocked; ++i) lockOverlay(i).setActive(false);
}

platform::GameObject& MainMenu_Manager::levelButton(int level) const {
  // The sign is tested before the cast, which would turn -1 into a huge index. With ten buttons, 0
  // to 9 pass and 10 faults; before onStart has filled Levels, every index faults.
  if (level < 0 || level >= static_cast<int>(Levels.size()))
    throw platform::Fault("Levels", fmt::format("no level button {} among the {} children of levelsParent", level, Levels.size()));
  return *Levels[static_cast<std::size_t>(level)];
}

platform::GameObject& MainMenu_Manager::lockOverlay(int level) const { return levelButton(level).child(0); }

void MainMenu_Manager::selectLevel(int level) {
  analytics::instance->lvl_Selectbtn();
  // A press on a locked level is still counted by the analytics call above, but stores and loads
  // nothing.
  if (lockOverlay(level).activeSelf()) return;
  // Stored before the load begins, because the gameplay controller reads its level from
  // SavedProgress.
  SavedProgress::of(*this).setSelectedLevel(level);
  startSequence(LoadScene(), "LoadScene");
  requestSelectionAd();
}

platform::Sequence MainMenu_Manager::LoadScene() {
  analytics::instance->Loading();
  loadingPanel->setActive(true);
  auto load = world().loadSceneAsync(kGameplayScene);
  // Shows the progress once a frame; the wait hands control back, so the panel can be drawn while
  // the scene loads.
  while (!load->done) {
    showLoadProgress(*load, *loading_Text, LoadingBar.get());
    co_await platform::nextFrame();
  }
}

void MainMenu_Manager::showLoadingImage() { startSequence(showLoadingImageSteps(), "showLoadingImage"); }

platform::Sequence MainMenu_Manager::showLoadingImageSteps() {
  loadingPanel->setActive(true);
  isLoading = true;
  // The bar may still be filled from an earlier use.
  LoadingBar->setFillAmount(0);
  co_await platform::wait(loadingDelayTime);
  // The panel closes when the delay is over, not when the bar is full.
  loadingPanel->setActive(false);
}

// Takes one step per press. From level selection, showSelectionScene sets inSelectionScene, so the
// next press reaches the main panel; there both flags are false and a further press does nothing.
void MainMenu_Manager::backFromLevelSelection() {
  if (inLevelSelection) {
    inLevelSelection = false;
    showSelectionScene();
  } else if (inSelectionScene) {
    inSelectionScene = false;
    selectionScene->setActive(false);
    mainMenu->setActive(true);
  }
}

void MainMenu_Manager::NewBackFromLevelS() {
  // inSelectionScene needs no reset, since showLevelSelection has already cleared it.
  inLevelSelection = false;
  levelSelection->setActive(false);
  mainMenu->setActive(true);
  analytics::instance->lvl_Backbtn();
}

void MainMenu_Manager::settingsDialougStatus(bool show) { settingsDialoug->setActive(show); }

void MainMenu_Manager::SoundToggle() {
  // Keeps the state from before the flip, on which both the picture and the volume below depend.
  bool wasOn = soundState;
  soundState = !soundState;
  soundButton->sprite = wasOn ? SoundOff : soundOn;
  if (wasOn)
    world().get<platform::Audio>().setMasterVolume(0);
  else
    SoundManager::_SoundManager->changeVolume();
}

void MainMenu_Manager::PlayButtonClickSound() { SoundManager::_SoundManager->playButtonClickSound(); }

void MainMenu_Manager::Exitbtn() {
  analytics::instance->Yes_ExitPanel();
  world().get<platform::Device>().quit();
}

void MainMenu_Manager::GotoShop() { Shop->setActive(true); }

void MainMenu_Manager::updateCoins() {
  for (auto& label : UserCoins) label->setText(std::to_string(StoreScriptHandler::storeScript->getTotalEarnedCoins()));
}

// Adds coinstoadd to the balance, then refreshes the labels, which do not follow the wallet by
// themselves.
void MainMenu_Manager::HandleOnRewardedVideoCompleted() {
  StoreScriptHandler& wallet = *StoreScriptHandler::storeScript;
  wallet.setTotalEarnedCoins(StoreScriptHandler::sumOfCoins(wallet.getTotalEarnedCoins(), coinstoadd));
  updateCoins();
}

void MainMenu_Manager::ShowRewardedVideo() { StoreScriptHandler::storeScript->setTotalEarnedCoins(kRewardedVideoBalance); }

// Addresses are looked up in the settings by key, so one can change without a change to this code.
void MainMenu_Manager::openLink(const char* settingsKey) {
  world().get<platform::Device>().openLink(world().get<platform::Settings>().get(settingsKey));
}

void MainMenu_Manager::OpenPrivacyLink() { openLink("privacyPolicyLink"); }

void MainMenu_Manager::OpenMoreapps() {
  openLink("developerPageLink");
  analytics::instance->More_Mainmeu();
}

void MainMenu_Manager::rateUsApp() {
  openLink("storeLink");
  analytics::instance->Rateus_Mainmenu();
}

// The strings are the registered names and are separate from the C++ ones, so both need care when
// a member is renamed. initLevelSelection and LoadScene are not registered; showLevelSelection and
// selectLevel run them.
void MainMenu_Manager::describe(platform::TypeBuilder<MainMenu_Manager>& t) {
  using M = MainMenu_Manager;
  t.field("isLoading", &M::isLoading)
      .field("LoadingBar", &M::LoadingBar)
      .field("loading_Text", &M::loading_Text)
      .field("loadingPanel", &M::loadingPanel)
      .field("loadingDelayTime", &M::loadingDelayTime);
  t.field("mainMenu", &M::mainMenu)
      .field("settingsDialoug", &M::settingsDialoug)
      .field("Shop", &M::Shop)
      .field("soundButton", &M::soundButton)
      .field("soundOn", &M::soundOn)
      .field("SoundOff", &M::SoundOff)
      .field("soundState", &M::soundState);
  t.field("levelSelection", &M::levelSelection)
      .field("inLevelSelection", &M::inLevelSelection)
      .field("levelsParent", &M::levelsParent)
      .field("Levels", &M::Levels)
      .field("totalLevelsUnlocked", &M::totalLevelsUnlocked)
      .field("selectionScene", &M::selectionScene)
      .field("inSelectionScene", &M::inSelectionScene)
      .field("UserCoins", &M::UserCoins)
      .field("coinstoadd", &M::coinstoadd)
      .field("selectionStoreHandler", &M::selectionStoreHandler);
  t.method("showSelectionScene", &M::showSelectionScene)
      .method("showLevelSelection", &M::showLevelSelection)
      .method("selectLevel", &M::selectLevel)
      .method("backFromLevelSelection", &M::backFromLevelSelection)
      .method("NewBackFromLevelS", &M::NewBackFromLevelS)
      .method("settingsDialougStatus", &M::settingsDialougStatus)
      .method("SoundToggle", &M::SoundToggle)
      .method("PlayButtonClickSound", &M::PlayButtonClickSound)
      .method("Exitbtn", &M::Exitbtn)
      .method("GotoShop", &M::GotoShop)
      .method("updateCoins", &M::updateCoins)
      .method("HandleOnRewardedVideoCompleted", &M::HandleOnRewardedVideoCompleted)
      .method("ShowRewardedVideo", &M::ShowRewardedVideo)
      .method("OpenPrivacyLink", &M::OpenPrivacyLink)
      .method("OpenMoreapps", &M::OpenMoreapps)
      .method("rateUsApp", &M::rateUsApp)
      .method("showLoadingImage", &M::showLoadingImage);
}
