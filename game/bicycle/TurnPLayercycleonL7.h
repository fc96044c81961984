#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

namespace platform {
class Camera;
}

// Level index 6's camera section: while its object is enabled the bicycle camera sees only 5 units
// far; leaving it switches the rider component back on and restores a far distance of 200.
class TurnPLayercycleonL7 : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;

  Object player;  // the rider, carrying biker_logic_animator
  Object camra;   // carries the bicycle camera

  void onEnabled() override;
  void onDisabled() override;

  static void describe(platform::TypeBuilder<TurnPLayercycleonL7>& t) {
    t.field("player", &TurnPLayercycleonL7::player).field("camra", &TurnPLayercycleonL7::camra);
  }

private:
  bool inRaceLevel() const;
  platform::Camera& camera() const;
};
