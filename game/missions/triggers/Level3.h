#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// A level opening: the cutscene plays with the player camera off, then the objective and the
// destination marker show.
class Level3 : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;

  Object cs1;
  Object maincamera;
  Object desti;
  Object objective;

  void onStart() override;
  platform::Sequence StartCS();

  static void describe(platform::TypeBuilder<Level3>& t) {
    t.field("cs1", &Level3::cs1)
        .field("maincamera", &Level3::maincamera)
        .field("desti", &Level3::desti)
        .field("objective", &Level3::objective);
  }
};
