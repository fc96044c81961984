#include "game/races/opponents.h"

#include "game/races/FinishLine.h"
#include "game/shell/SavedProgress.h"
#include "platform/animation/Animator.h"
#include "platform/core/FindOrFault.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

void opponents::onTriggerEntered(platform::Collider& other) {
  log().info("ww");
  platform::GameObject& arriving = other.gameObject();
  if (arriving.compareTag("opp")) opponentArrived(arriving);
  if (arriving.compareTag("Player")) playerArrived();
}

void opponents::opponentArrived(platform::GameObject& opponent) {
  ++positioncount;
  log().info("ww");
  const int level = SavedProgress::of(*this).selectedLevel();
  if (level == 3) platform::findOrFault::component<platform::Animator>(opponent, "Animator").play("raceEnd");
  if (level == 4 || level == 7) {
    finish_line::holdOpponent(opponent);
    platform::findOrFault::component<platform::Animator>(opponent, "Animator").play("swimidel");
  }
}

// The player is ranked once: a figure that rides or runs back over the line, or a second collider
// of it, must not report the outcome (and pay the reward) again.
void opponents::playerArrived() {
  if (playerRanked_) return;
  playerRanked_ = true;
  finish_line::stopField(world(), *control);
  swimbutton->setActive(false);
  finish_line::rankPlayer<opponents>(*this, {&opponents::cson, "cson"}, {&opponents::cson1, "cson1"},
                                     {&opponents::fail, "fail"});
}

platform::Sequence opponents::cson() { return finish_line::podium(*this, true, 10); }
platform::Sequence opponents::cson1() { return finish_line::podium(*this, false, 10); }
platform::Sequence opponents::fail() { return finish_line::lost(*this); }
