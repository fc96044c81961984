#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// A trigger volume that, when an object tagged "checkp" enters, hides its two markers and shows
// the move-back sign for a second.
class CHECKPOINT : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;

  Object check1;
  Object CHECK2;
  Object moveback;

  void onTriggerEntered(platform::Collider& other) override;

  platform::Sequence ofmove();

  static void describe(platform::TypeBuilder<CHECKPOINT>& t) {
    t.field("check1", &CHECKPOINT::check1).field("CHECK2", &CHECKPOINT::CHECK2).field("moveback", &CHECKPOINT::moveback);
  }
};
