#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class CrowdGroan;
class LevelModel_Handler;

// The gameplay scene's controller: activates the stored level, runs the loading cover and the
// hand-over to the level's intro or objective, starts the level's post-intro step, and is the one
// receiver of the level's outcome.
class GameplayScript_Handler : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;
  inline static platform::Ref<GameplayScript_Handler> gsh;

  Object objDialoug;
  platform::Ref<platform::Text> objText;
  std::vector<Object> gpButtons;
  Object loadingScreen;
  float loadingScreenDisplayTime = 0;
  platform::Ref<platform::Image> LoadingImage;
  bool Isloading = false;
  platform::Ref<platform::Text> loading_Text;
  Object pauseScreen, failedScreen, completeScreen;
  std::vector<Object> Levels;
  bool displayAdOnce = false;
  bool primaryObjectives = false;
  bool levelCompleteTest = false;
  bool levelFailedTest = false;
  int selectedLevel = 0;
  int unlockedLevel = 0;
  int currentPlayer = 0;
  Object skipCutScene;
  Object control;
  Object dilog;
  Object hideObject;
  platform::Ref<platform::Text> totalCoinsEarned;
  platform::Ref<platform::Text> timerText;
  Object spawnedLevel;
  platform::Ref<LevelModel_Handler> currentLevelModel;
  int totalCoins = 0;
  Object rewardedAd;
  platform::Ref<platform::Image> spinnerImage;
  float timeToBeAlotedAfterRewardedVideo = 0;
  Object aiPowerUI1, aiPowerUI2, aiPowerUI3;
  std::vector<Object> cutScenes;
  Object playerCamera, cycleControl, fightControl;
  Object greenPanel, redPanel;
  Object jevlinButton, jevPalyer;
  Object startCam, splashCam, cutSceneCam, viewCam, finalCam;
  Object dummyJav, lastJav1, lastJav2, lastJav3, handJav;
  Object excellent, good, missed;
  platform::Ref<CrowdGroan> crowdGroan;  // told of a failure as it is reported
  Object startPos;
  Object raceAiPlayer1, raceAiPlayer2, raceMainPlayer, racedummyPlayer;
  Object swimAiPlayer1, swimAiPlayer2, swimAiPlayer3, swimMainPlayer, swimDummyPlayer, finalPoint;
  Object fight6AiPlayer, fight6MainPlayer, dummy6AiPlayer, dummy6MainPlayer;
  Object cRaceAiPlayer1, cRaceAiPlayer2;
  Object swim2AiPlayer1, swim2AiPlayer2, swim2AiPlayer3, swim2MainPlayer, swim2DummyPlayer, finalPoint2;
  Object fightAiPlayer, fightMainPlayer, dummyAiPlayer, dummyMainPlayer;
  Object race2AiPlayer1, race2AiPlayer2, race2MainPlayer, race2dummyPlayer;
  bool completead = false;
  bool counterUp = true;
  float currentValue = 5.0f;
  platform::Ref<platform::Slider> thrwoSlider;
  bool stopJavelin = true;
  int throwCount = 0;

  void onAwake() override;
  void onStart() override;
  void onFrame() override;
  void onLateFrame() override;
  void onPhysicsStep() override;

  void spawnLevel(int temp);
  platform::Sequence loadingScreenHandler();
  void ObjectiveDialoug();
  void showButtons();
  void hideButtons();
  LevelModel_Handler* returnLevelModelHandler() const;
  void playButtonSound();
  void skipButtonPressed();
  void displayTimerScript();
  void JawelinThrow();
  // The one throw of the javelin level: freezes the meter, hides the button and plays the throw
  // that the frozen value earns.
  void JavelinStick();
  // The one entry point of a level's outcome: true = complete, false = failed.
  void levelFail_CompleteStatusEvent(bool temp);
  // Whether the level being played was first reported complete, or failed (for what shows the
  // outcome, such as the crowd).
  bool levelWon() const { return levelWon_; }
  bool levelLost() const { return levelLost_; }
  platform::Sequence levelFail_CompleteStatus(bool temp);
  void stopLevelTimer();
  void levelCompleteDialoug();
  void levelFailedDialoug();
  void pauseGameDialoug();
  void resumeGameplay();
  void restartGame();
  void home();
  void next();
  void skip();
  void OpenMoreapps();
  void rateUsApp();
  // Reloads this scene behind the loading cover, showing the load's progress.
  platform::Sequence LoadScene();
  // Counts the complete screen's coin label up to the reward just paid.
  platform::Sequence delayedTotalCoinAdder();
  void showRewaredads();
  // Extra time on the level timer after a watched rewarded video.
  void HandleRewardBasedVideoRewarded();
  void HandleonRewardedVideoViewedSuccessfull();

  // The levels' scripted start sequences, named after their level object's position plus one.
  platform::Sequence Level4CsOn();
  platform::Sequence Level5CsOn();
  platform::Sequence Level6CsOn();
  platform::Sequence Level7CsOn();
  platform::Sequence Level8CsOn();
  platform::Sequence Level9CsOn();
  platform::Sequence Level10CsOn();
  // The javelin level's throws: excellent, good and missed.
  platform::Sequence Level3CsOn();
  platform::Sequence Level3CsOn1();
  platform::Sequence Level3CsOn2();

  static void describe(platform::TypeBuilder<GameplayScript_Handler>& t);

private:
  bool levelWon_ = false;
  bool levelLost_ = false;

  struct JavelinRating;
  struct FootRace;
  struct SwimmingRace;
  struct FightStart;

  // The level object and start object of a level index: 0 and 3 swap places.
  static int levelObjectIndex(int level);
  void startLevelSequence(int level);
  int lastLevel() const { return static_cast<int>(Levels.size()) - 1; }
  // Raises the unlocked level when the stored level is the highest unlocked one; true if it did.
  bool unlockNextLevel();
  // Stores the level after the stored one (a random one of 0..8 after the last); true if random.
  bool storeNextLevel();
  void reloadThisScene();
  void grantExtraTime();
  // The script the three throws share, from the run-up to the outcome.
  platform::Sequence throwJavelin(const JavelinRating& rating);
  // The scripts that the start sequences of one kind share.
  platform::Sequence raceOnFoot(const FootRace& race);
  platform::Sequence swimmingRace(const SwimmingRace& race);
  platform::Sequence fightStart(const FightStart& fight);
};
