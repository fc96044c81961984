#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

namespace platform {
class Collider;
}

// The finishing-order marker of level 7's course: `no` when the player passes first, `ns` when an
// opponent does; no figure is stopped.
class SetPlayerfinalPositionl7 : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;

  Object no;
  Object ns;
  int number = 1;

  void onTriggerEntered(platform::Collider& other) override;

  static void describe(platform::TypeBuilder<SetPlayerfinalPositionl7>& t) {
    t.field("no", &SetPlayerfinalPositionl7::no)
        .field("ns", &SetPlayerfinalPositionl7::ns)
        .field("number", &SetPlayerfinalPositionl7::number);
  }
};
