#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

namespace platform {
class Collider;
}

// A finishing-order marker on the course: it shows `no` when the player passes first and `ns` when
// an opponent does, and stops the animation of the expected first and second opponents as the
// first and second opponent arrivals pass.
class SetPlayerFinalPosition : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;

  Object no;
  Object ns;
  Object opp1, opp2;
  int number = 1;

  void onTriggerEntered(platform::Collider& other) override;

  static void describe(platform::TypeBuilder<SetPlayerFinalPosition>& t) {
    t.field("no", &SetPlayerFinalPosition::no)
        .field("ns", &SetPlayerFinalPosition::ns)
        .field("opp1", &SetPlayerFinalPosition::opp1)
        .field("opp2", &SetPlayerFinalPosition::opp2)
        .field("number", &SetPlayerFinalPosition::number);
  }
};
