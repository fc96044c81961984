#pragma once
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Sequence.h"

namespace platform {
class Transform;
class World;
}  // namespace platform

// What both race finish lines do alike. `Line` is a finish-line component with the podium fields
// (`positioncount`, `dummyP1` to `dummyP3`, `camera`, `otherthings`, `green`, `red`, `winner`,
// `losser`, `spwanone`, `spwan2`, `spwan3`).
namespace finish_line {

// Stops an arriving opponent on the line for good: its body is held and its follower paused.
void holdOpponent(platform::GameObject& opponent);
// The player is in: every active opponent stops where it is, and the on-screen controls vanish by
// scale while staying active.
void stopField(const platform::World& world, platform::GameObject& control);
// Copies the world position and world Euler angles of `place`.
void placeOn(platform::GameObject& figure, const platform::Transform& place);
void vibrate(const platform::Component& line);
void report(bool complete);

// A sequence of the finish line and the name it runs under.
template <class Line>
using Outcome = std::pair<platform::Sequence (Line::*)(), const char*>;

// Ranks the player by the opponents already in: none ahead wins, one ahead comes second (both show
// the winner banner), two or more ahead lose at once with the loser banner, the red overlay and a
// vibration. Every count ends the race, so a crowded field never leaves the player without an
// outcome.
template <class Line>
void rankPlayer(Line& line, Outcome<Line> first, Outcome<Line> second, Outcome<Line> lost) {
  const int ahead = line.positioncount;
  if (ahead == 0 || ahead == 1) {
    line.winner->setActive(true);
    auto [sequence, name] = ahead == 0 ? first : second;
    line.startSequence((line.*sequence)(), name);
  } else {
    line.losser->setActive(true);
    line.red->setActive(true);
    vibrate(line);
    line.startSequence((line.*lost.first)(), lost.second);
  }
}

// First or second place: the banner goes after 1 s, the podium comes 3 s later (the winner also
// gets the green overlay and a vibration), and the level is reported complete after `shown` s.
template <class Line>
platform::Sequence podium(Line& line, bool playerFirst, double shown) {
  co_await platform::wait(1);
  line.losser->setActive(false);
  line.winner->setActive(false);
  co_await platform::wait(3);
  if (playerFirst) {
    line.green->setActive(true);
    vibrate(line);
  }
  line.otherthings->setActive(true);
  placeOn(*line.dummyP1, playerFirst ? *line.spwanone : *line.spwan2);
  placeOn(*line.dummyP2, playerFirst ? *line.spwan2 : *line.spwanone);
  placeOn(*line.dummyP3, *line.spwan3);
  line.camera->setActive(true);
  co_await platform::wait(shown);
  line.green->setActive(false);
  report(true);
}

// Third place or worse: the level is reported failed after 1 s.
template <class Line>
platform::Sequence lost(Line& line) {
  co_await platform::wait(1);
  line.losser->setActive(false);
  line.red->setActive(false);
  report(false);
}

}  // namespace finish_line
