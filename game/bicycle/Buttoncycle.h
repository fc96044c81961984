#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// Shows the bicycle button set of the level being played when its object is enabled: btn1 in level
// index 3, btn2 in level index 6; other levels keep the sets as the scene has them.
class Buttoncycle : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;

  Object btn1;
  Object btn2;

  void onEnabled() override;

  static void describe(platform::TypeBuilder<Buttoncycle>& t) {
    t.field("btn1", &Buttoncycle::btn1).field("btn2", &Buttoncycle::btn2);
  }
};
