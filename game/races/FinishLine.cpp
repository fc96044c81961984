/*
 * Holds the parts of a race finish that do not depend on the finish-line type, so they can be
 * plain functions beside the header's templates. Opponents are stopped through their PathFollower,
 * singly on arrival or all together when the player is in.
 */
#include "game/races/FinishLine.h"

#include "game/gameplay/GameplayScript_Handler.h"
#include "platform/core/FindOrFault.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/kit/PathFollower.h"
#include "platform/physics/Rigidbody.h"

namespace finish_line {

namespace {

platform::PathFollower& followerOf(const platform::GameObject& opponent) {
  return platform::findOrFault::component<platform::PathFollower>(opponent, "PathFollower");
}

}  // namespace

void holdOpponent(platform::GameObject& opponent) {
  // A kinematic body ignores forces and pushes, while pausing the follower ends its movement along
  // the path, so both are needed.
  platform::findOrFault::component<platform::Rigidbody>(opponent, "Rigidbody").isKinematic = true;
  followerOf(opponent).pause(0);
}

void stopField(const platform::World& world, platform::GameObject& control) {
  for (platform::GameObject* opponent : world.findAllWithTag("opp")) followerOf(*opponent).pause(0);
  control.transform().setLocalScale({0, 0, 0});
}

// The figure keeps its own scale.
void placeOn(platform::GameObject& figure, const platform::Transform& place) {
  figure.transform().setPosition(place.position());
  figure.transform().setEulerAngles(place.eulerAngles());
}

void vibrate(const platform::Component& line) { line.world().get<platform::Device>().vibrate(); }

// The podium sequence sends true, and the lost sequence sends false.
void report(bool complete) { GameplayScript_Handler::gsh->levelFail_CompleteStatusEvent(complete); }

}  // namespace finish_line
