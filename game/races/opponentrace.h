#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

namespace platform {
class Collider;
}

// The finish line of a race whose opponents carry their animated figure as their first child (the
// bicycle race). Every arriving opponent stops on the line and its figure idles; the player's
// arrival stops the field and ranks the player as at the foot-race finish, with a shorter podium.
class opponentrace : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;
  using Place = platform::Ref<platform::Transform>;

  int positioncount = 0;
  Object dummyP1, dummyP2, dummyP3;
  Object control;
  Object camera;
  Object otherthings;
  Object green, red;
  Object winner, losser;
  Place spwanone, spwan2, spwan3;

  void onTriggerEntered(platform::Collider& other) override;
  platform::Sequence csonrace();
  platform::Sequence cson1race();
  platform::Sequence failrace();

  static void describe(platform::TypeBuilder<opponentrace>& t) {
    t.field("positioncount", &opponentrace::positioncount)
        .field("dummyP1", &opponentrace::dummyP1)
        .field("dummyP2", &opponentrace::dummyP2)
        .field("dummyP3", &opponentrace::dummyP3)
        .field("control", &opponentrace::control)
        .field("camera", &opponentrace::camera)
        .field("otherthings", &opponentrace::otherthings)
        .field("green", &opponentrace::green)
        .field("red", &opponentrace::red)
        .field("winner", &opponentrace::winner)
        .field("losser", &opponentrace::losser)
        .field("spwanone", &opponentrace::spwanone)
        .field("spwan2", &opponentrace::spwan2)
        .field("spwan3", &opponentrace::spwan3);
  }

private:
  void opponentArrived(platform::GameObject& opponent);
  void playerArrived();

  bool playerRanked_ = false;
};
