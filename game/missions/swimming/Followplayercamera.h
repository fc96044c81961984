#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

// A camera rig that keeps a fixed world-space offset from the player (the offset does not turn
// with the player) and takes the player's rotation, every frame.
class Followplayercamera : public platform::Component {
public:
  platform::Ref<platform::Transform> player;
  float x = 0, y = 0, z = 0;

  void onFrame() override;

  static void describe(platform::TypeBuilder<Followplayercamera>& t) {
    t.field("player", &Followplayercamera::player)
        .field("x", &Followplayercamera::x)
        .field("y", &Followplayercamera::y)
        .field("z", &Followplayercamera::z);
  }
};
