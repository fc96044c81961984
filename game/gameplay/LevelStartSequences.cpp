// The levels' scripted start sequences of the gameplay controller: each waits for its level's start
// scene to end, swaps the scripted figures for the playable ones, sets the opponents moving and
// hands over the controls. The races on foot, the swimming races and the fights each share one
// script, given the level's objects.
#include <array>

#include "game/gameplay/GameplayScript_Handler.h"
#include "platform/animation/Animator.h"
#include "platform/core/FindOrFault.h"
#include "platform/kit/PathFollower.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/physics/BoxCollider.h"

namespace {

using G = GameplayScript_Handler;
using Field = G::Object G::*;

// Seconds from the start of a sequence to the swap of the figures. They stand for the length of
// the start scene, so a scene that is made longer or shorter needs its number changed here too.
// The fights carry their own waits in FightStart.
constexpr double kFootRaceWait = 21;
constexpr double kSwimmingRaceWait = 12.3;
constexpr double kBicycleRaceWait = 19.3;
constexpr float kSwimmingCameraDistance = 7;

platform::Animator& animatorOf(const platform::GameObject& figure) {
  return platform::findOrFault::component<platform::Animator>(figure, "Animator");
}

// The follower is what moves an opponent along its path; the animator only changes how it looks,
// so a racer needs both.
void startFollowing(const platform::GameObject& figure) {
  platform::findOrFault::component<platform::PathFollower>(figure, "PathFollower").setEnabled(true);
}

void activateAll(const std::vector<G::Object>& objects) {
  for (const G::Object& o : objects) o->setActive(true);
}

}  // namespace

// Holds pointers to members of the controller, not the objects themselves. They are resolved
// through `this` when the sequence runs, so one constant table serves whichever controller is
// running.
struct GameplayScript_Handler::FootRace {
  Field intro, player;
  std::array<Field, 2> opponents;
};

// Like FootRace, with a third opponent and a finish object that is switched on late.
struct GameplayScript_Handler::SwimmingRace {
  Field intro, player;
  std::array<Field, 3> opponents;
  Field finish;
};

// The wait is part of the data because the two fights differ in it: 11.5 seconds for level 6 and
// 8.3 for level 9.
struct GameplayScript_Handler::FightStart {
  double wait;
  Field opponentIntro, playerIntro, opponent, player;
};

platform::Sequence GameplayScript_Handler::Level4CsOn() {
  // The table must be static. raceOnFoot is a coroutine that keeps only a reference to it and
  // reads it after its wait, when an ordinary local of this function would be gone. The same holds
  // for the other levels' tables.
  static const FootRace race{&G::racedummyPlayer, &G::raceMainPlayer, {&G::raceAiPlayer1, &G::raceAiPlayer2}};
  return raceOnFoot(race);
}

platform::Sequence GameplayScript_Handler::Level5CsOn() {
  static const SwimmingRace race{
      &G::swimDummyPlayer, &G::swimMainPlayer, {&G::swimAiPlayer1, &G::swimAiPlayer2, &G::swimAiPlayer3}, &G::finalPoint};
  return swimmingRace(race);
}

platform::Sequence GameplayScript_Handler::Level6CsOn() {
  static const FightStart fight{11.5, &G::dummy6AiPlayer, &G::dummy6MainPlayer, &G::fight6AiPlayer, &G::fight6MainPlayer};
  return fightStart(fight);
}

// Has a script of its own because no figures are swapped: the scene's camera goes off and the
// cycle controls come on.
platform::Sequence GameplayScript_Handler::Level7CsOn() {
  co_await platform::wait(kBicycleRaceWait);
  cutSceneCam->setActive(false);
  cycleControl->setActive(true);
  // A rider's animator sits on its first child, while the path follower below sits on the rider
  // itself.
  for (const Object* rider : {&cRaceAiPlayer1, &cRaceAiPlayer2}) animatorOf((*rider)->child(0)).play("race");
  for (const Object* rider : {&cRaceAiPlayer1, &cRaceAiPlayer2}) startFollowing(**rider);
  dilog->setActive(true);
}

platform::Sequence GameplayScript_Handler::Level8CsOn() {
  static const SwimmingRace race{&G::swim2DummyPlayer,
                                 &G::swim2MainPlayer,
                                 {&G::swim2AiPlayer1, &G::swim2AiPlayer2, &G::swim2AiPlayer3},
                                 &G::finalPoint2};
  return swimmingRace(race);
}

platform::Sequence GameplayScript_Handler::Level9CsOn() {
  static const FightStart fight{8.3, &G::dummyAiPlayer, &G::dummyMainPlayer, &G::fightAiPlayer, &G::fightMainPlayer};
  return fightStart(fight);
}

platform::Sequence GameplayScript_Handler::Level10CsOn() {
  static const FootRace race{&G::race2dummyPlayer, &G::race2MainPlayer, {&G::race2AiPlayer1, &G::race2AiPlayer2}};
  return raceOnFoot(race);
}

// Everything after the wait happens in one step, so the player gets the buttons at the same moment
// as the opponents set off.
platform::Sequence GameplayScript_Handler::raceOnFoot(const FootRace& race) {
  co_await platform::wait(kFootRaceWait);
  (this->*race.intro)->setActive(false);
  (this->*race.player)->setActive(true);
  for (Field opponent : race.opponents) animatorOf(*(this->*opponent)).play("run");
  for (Field opponent : race.opponents) startFollowing(*(this->*opponent));
  playerCamera->setActive(true);
  activateAll(gpButtons);
}

// Runs in stages: the swap at 12.3 seconds, the jump right after it, the swim and the buttons one
// second later, and the finish five seconds after that, about 18.3 seconds from the start.
platform::Sequence GameplayScript_Handler::swimmingRace(const SwimmingRace& race) {
  co_await platform::wait(kSwimmingRaceWait);
  playerCamera->setActive(true);
  (this->*race.intro)->setActive(false);
  (this->*race.player)->setActive(true);
  // The camera distance and the jumps are applied a moment after the camera and player are
  // activated, not in the same step.
  co_await platform::wait(0.01);
  platform::findOrFault::component<platform::ThirdPersonCamera>(*playerCamera, "ThirdPersonCamera")
      .setFollowDistance(kSwimmingCameraDistance);
  // As triggers, the opponents' boxes no longer block what touches them.
  for (Field opponent : race.opponents)
    platform::findOrFault::component<platform::BoxCollider>(*(this->*opponent), "BoxCollider").setTrigger(true);
  for (Field opponent : race.opponents) animatorOf(*(this->*opponent)).play("jump");
  animatorOf(*(this->*race.player)).play("jump");
  // Gives the jump a second to play before the swim animation replaces it and the opponents start
  // along their paths.
  co_await platform::wait(1);
  activateAll(gpButtons);
  for (Field opponent : race.opponents) animatorOf(*(this->*opponent)).play("swim");
  for (Field opponent : race.opponents) startFollowing(*(this->*opponent));
  // The finish stays inactive for the first five seconds of swimming, so it cannot be reached at
  // the start.
  co_await platform::wait(5);
  (this->*race.finish)->setActive(true);
}

// Both scripted figures leave and both fighters appear in the same step, so neither side is seen
// twice or missing.
platform::Sequence GameplayScript_Handler::fightStart(const FightStart& fight) {
  co_await platform::wait(fight.wait);
  (this->*fight.opponentIntro)->setActive(false);
  (this->*fight.playerIntro)->setActive(false);
  (this->*fight.opponent)->setActive(true);
  (this->*fight.player)->setActive(true);
  playerCamera->setActive(true);
  fightControl->setActive(true);
  activateAll(gpButtons);
}
