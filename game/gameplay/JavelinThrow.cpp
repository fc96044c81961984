// The javelin level's throw: the press that freezes the meter and rates its value, and the three
// throw sequences that it starts.
#include <vector>

#include "game/gameplay/GameplayScript_Handler.h"
#include "game/shell/SavedProgress.h"
#include "platform/animation/Animator.h"
#include "platform/core/FindOrFault.h"
#include "platform/core/Log.h"
#include "platform/kit/PathFollower.h"

// What sets one throw apart from the other two.
struct GameplayScript_Handler::JavelinRating {
  bool stopsRunUp;  // at the flight; the other throws leave the thrower running
  double flightTime;
  Object GameplayScript_Handler::*landed;
  Object GameplayScript_Handler::*banner;
  Object GameplayScript_Handler::*overlay;
  bool complete;
  std::vector<const char*> logLines;
};

namespace {

using G = GameplayScript_Handler;

// The meter's bands are missed up to 1.3, good from 1.4 to 2.5 and excellent from 2.6. The gaps
// between them are split at their middles, so that every value rates, each neighbour gains half a
// gap, and a meter that stops on the float nearest 1.4 or 2.6 (a hair below the decimal) rates as
// it reads.
constexpr double kGoodFrom = 1.35;
constexpr double kExcellentFrom = 2.55;

platform::Animator& animatorOf(const platform::GameObject& figure) {
  return platform::findOrFault::component<platform::Animator>(figure, "Animator");
}

platform::PathFollower& runUpOf(const platform::GameObject& thrower) {
  return platform::findOrFault::component<platform::PathFollower>(thrower, "PathFollower");
}

}  // namespace

void GameplayScript_Handler::JavelinStick() {
  stopJavelin = false;
  SavedProgress::of(*this).setBtnPressed(1);
  jevlinButton->setActive(false);
  double value = currentValue;
  if (value >= kExcellentFrom)
    startSequence(Level3CsOn(), "Level3CsOn");
  else if (value >= kGoodFrom)
    startSequence(Level3CsOn1(), "Level3CsOn1");
  else
    startSequence(Level3CsOn2(), "Level3CsOn2");
}

platform::Sequence GameplayScript_Handler::Level3CsOn() {
  static const JavelinRating excellentThrow{true, 9, &G::lastJav1, &G::excellent, &G::greenPanel, true, {"yrs throwing javelin 1 "}};
  return throwJavelin(excellentThrow);
}

platform::Sequence GameplayScript_Handler::Level3CsOn1() {
  static const JavelinRating goodThrow{
      false, 9, &G::lastJav2, &G::good, &G::greenPanel, true, {"Came Here After 3 Win", "yrs throwing javelin 2"}};
  return throwJavelin(goodThrow);
}

platform::Sequence GameplayScript_Handler::Level3CsOn2() {
  static const JavelinRating missedThrow{
      false, 6, &G::lastJav3, &G::missed, &G::redPanel, false, {"Came Here After 3 Win", "yrs throwing javelin 3"}};
  return throwJavelin(missedThrow);
}

platform::Sequence GameplayScript_Handler::throwJavelin(const JavelinRating& rating) {
  co_await platform::wait(0.2);
  runUpOf(*jevPalyer).setEnabled(true);
  animatorOf(*jevPalyer).play("run");
  co_await platform::wait(4);
  animatorOf(*jevPalyer).play("throw");
  co_await platform::wait(1);
  handJav->setActive(false);
  co_await platform::wait(1);
  cutSceneCam->setActive(false);
  startCam->setActive(false);
  splashCam->setActive(true);
  if (rating.stopsRunUp) runUpOf(*jevPalyer).setEnabled(false);
  co_await platform::wait(rating.flightTime);
  cutSceneCam->setActive(true);
  dummyJav->setActive(true);
  splashCam->setActive(false);
  viewCam->setActive(true);
  co_await platform::wait(4);
  finalCam->setActive(true);
  (this->*rating.landed)->setActive(true);
  (this->*rating.banner)->setActive(true);
  (this->*rating.overlay)->setActive(true);
  co_await platform::wait(5);
  (this->*rating.overlay)->setActive(false);
  (this->*rating.banner)->setActive(false);
  gsh->levelFail_CompleteStatusEvent(rating.complete);
  for (const char* line : rating.logLines) log().info(line);
}
