#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

namespace platform {
class Collider;
}

// The finish line of a race on foot or in the pool. It counts the opponents that arrive before the
// player (at level 3 they play "raceEnd" and run on; in the swimming races of levels 4 and 7 they
// stop and tread water), stops the field when the player arrives, and ranks the player: the podium
// for first or second place and a completed level, a failed level otherwise.
class opponents : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;
  using Place = platform::Ref<platform::Transform>;

  int positioncount = 0;
  Object dummyP1, dummyP2, dummyP3;
  Object control;
  Object camera;
  Object otherthings;
  Object swimbutton;
  Object allobject;
  Object green, red;
  Object thirdPcamera;
  Object winner, losser;
  Object finalObject;
  Place spwanone, spwan2, spwan3;

  void onTriggerEntered(platform::Collider& other) override;
  platform::Sequence cson();
  platform::Sequence cson1();
  platform::Sequence fail();

  static void describe(platform::TypeBuilder<opponents>& t) {
    t.field("positioncount", &opponents::positioncount)
        .field("dummyP1", &opponents::dummyP1)
        .field("dummyP2", &opponents::dummyP2)
        .field("dummyP3", &opponents::dummyP3)
        .field("control", &opponents::control)
        .field("camera", &opponents::camera)
        .field("otherthings", &opponents::otherthings)
        .field("swimbutton", &opponents::swimbutton)
        .field("allobject", &opponents::allobject)
        .field("green", &opponents::green)
        .field("red", &opponents::red)
        .field("thirdPcamera", &opponents::thirdPcamera)
        .field("winner", &opponents::winner)
        .field("losser", &opponents::losser)
        .field("finalObject", &opponents::finalObject)
        .field("spwanone", &opponents::spwanone)
        .field("spwan2", &opponents::spwan2)
        .field("spwan3", &opponents::spwan3);
  }

private:
  void opponentArrived(platform::GameObject& opponent);
  void playerArrived();

  bool playerRanked_ = false;
};
