/*
 * Runs the fight levels as timed sequences that switch scene objects on and off. onStart() opens
 * the fight when the stored level is 1; FighterHealth calls one of the EndFight methods through
 * the static instance when an opponent falls. Each of those clears the fight's view and starts a
 * sequence that waits for the closing shot and then reports the level complete.
 */
#include "game/missions/fights/AllFunctions.h"

#include "game/gameplay/GameplayScript_Handler.h"
#include "game/shell/SavedProgress.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace {
constexpr int kOwnFightLevel = 1;
constexpr double kOpeningCutscene = 18;
constexpr double kClosingCut = 0.3;
constexpr double kClosingShot = 3;
constexpr double kClosingCamera = 7;

// Passing true reports success; FighterHealth makes the same call with false when the player
// falls.
void reportComplete() { GameplayScript_Handler::gsh->levelFail_CompleteStatusEvent(true); }
}  // namespace

void AllFunctions::onStart() {
  // On other levels the opening sequence does not run, so this script leaves their fight objects
  // as the scene set them.
  if (SavedProgress::of(*this).selectedLevel() == kOwnFightLevel) startSequence(level2Start(), "level2Start");
}

platform::Sequence AllFunctions::level2Start() {
  // Nothing below happens until the cutscene has had its 18 seconds; the fighters, controls and
  // pause button then appear together.
  co_await platform::wait(kOpeningCutscene);
  playerCamera->setActive(true);
  mainFightPlayer1->setActive(true);
  mainFightPlayer2->setActive(true);
  mainController->setActive(true);
  // Shown by scale and not by setActive(), so the object's active state is left alone;
  // nextcutStart() hides it again with a scale of 0.
  joyControl->transform().setLocalScale({1, 1, 1});
  fightControl->setActive(true);
  cutSceneLevel2->setActive(false);
  pasueButton->setActive(true);
}

void AllFunctions::EndFight() {
  log().info("sa1");
  mainController->setActive(false);
  pasueButton->setActive(false);
  playerCamera->setActive(false);
  mainFightPlayer1->setActive(false);
  startSequence(nextcutStart(), "nextcutStart");
  // Shown after the sequence is started, yet not hidden too early, because nextcutStart() waits
  // 0.3 s before it switches this object off.
  nextCutSceneLevel2->setActive(true);
  mainFightPlayer2->setActive(false);
}

platform::Sequence AllFunctions::nextcutStart() {
  co_await platform::wait(kClosingCut);
  nextCutSceneLevel2->setActive(false);
  joyControl->transform().setLocalScale({0, 0, 0});
  lastdummyPlayer->setActive(true);
  co_await platform::wait(kClosingShot);
  // Comes 0.3 + 3 = 3.3 s after EndFight(), when the closing shot has had its time.
  reportComplete();
  log().info("starting showing win window");
}

void AllFunctions::EndFight2() {
  log().info("sa2");
  mainController->setActive(false);
  pasueButton->setActive(false);
  startSequence(nextcutStart1(), "nextcutStart1");
  playerCamera->setActive(false);
  cutsceneCam->setActive(false);
  // The closing camera takes over from the two switched off above and has 7 s before
  // nextcutStart1() reports.
  cameraScreen->setActive(true);
}

void AllFunctions::EndFight3() {
  log().info("sa3");
  pasueButton->setActive(false);
  startSequence(nextcutStart2(), "nextcutStart2");
  playerCamera->setActive(false);
  player6->setActive(false);
  mainController->setActive(false);
  cameraScreen6->setActive(true);
}

platform::Sequence AllFunctions::nextcutStart1() {
  // Nothing is switched here: EndFight2() and EndFight3() have already set up their own cameras,
  // so both can share this wait and report.
  co_await platform::wait(kClosingCamera);
  reportComplete();
}

// Level 5 closes on its camera as level 8 does.
platform::Sequence AllFunctions::nextcutStart2() { return nextcutStart1(); }

void AllFunctions::describe(platform::TypeBuilder<AllFunctions>& t) {
  using A = AllFunctions;
  t.field("mainController", &A::mainController)
      .field("joyControl", &A::joyControl)
      .field("playerCamera", &A::playerCamera)
      .field("fightControl", &A::fightControl)
      .field("lastdummyPlayer", &A::lastdummyPlayer)
      .field("mainFightPlayer1", &A::mainFightPlayer1)
      .field("mainFightPlayer2", &A::mainFightPlayer2)
      .field("cutSceneLevel2", &A::cutSceneLevel2)
      .field("nextCutSceneLevel2", &A::nextCutSceneLevel2)
      .field("fadeScreen", &A::fadeScreen)
      .field("cameraScreen", &A::cameraScreen)
      .field("cutsceneCam", &A::cutsceneCam)
      .field("cameraScreen6", &A::cameraScreen6)
      .field("player6", &A::player6)
      .field("pasueButton", &A::pasueButton);
  t.method("EndFight", &A::EndFight).method("EndFight2", &A::EndFight2).method("EndFight3", &A::EndFight3);
}
