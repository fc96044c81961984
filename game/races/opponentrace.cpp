/*
 * Sorts contacts with the line by tag: an opponent is counted and held, and the player is ranked
 * by that count. The ranking picks one of three sequences, each a thin call into the shared
 * finish_line templates.
 */
#include "game/races/opponentrace.h"

#include "game/races/FinishLine.h"
#include "platform/animation/Animator.h"
#include "platform/core/FindOrFault.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

void opponentrace::onTriggerEntered(platform::Collider& other) {
  log().info("ww");
  platform::GameObject& arriving = other.gameObject();
  if (arriving.compareTag("opp")) opponentArrived(arriving);
  if (arriving.compareTag("Player")) playerArrived();
}

// Ranked once, as at the foot-race finish: riding back over the line reports nothing again.
void opponentrace::playerArrived() {
  if (playerRanked_) return;
  playerRanked_ = true;
  finish_line::stopField(world(), *control);
  finish_line::rankPlayer<opponentrace>(*this, {&opponentrace::csonrace, "csonrace"},
                                        {&opponentrace::cson1race, "cson1race"},
                                        {&opponentrace::failrace, "failrace"});
}

void opponentrace::opponentArrived(platform::GameObject& opponent) {
  // The count decides the player's place: at 0 csonrace runs, at 1 cson1race, and from 2 on
  // failrace.
  ++positioncount;
  finish_line::holdOpponent(opponent);
  // The Animator is looked up on the first child, so the figure must stay first.
  platform::findOrFault::component<platform::Animator>(opponent.child(0), "Animator").play("idel");
}

// With 7 s of podium, completion is reported 1 + 3 + 7 = 11 s after the player's arrival.
platform::Sequence opponentrace::csonrace() { return finish_line::podium(*this, true, 7); }
platform::Sequence opponentrace::cson1race() { return finish_line::podium(*this, false, 7); }
platform::Sequence opponentrace::failrace() { return finish_line::lost(*this); }
