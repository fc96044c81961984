#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

// The player's arrival at a destination: swaps the player for its figure, hides the controls and
// the marker, and a second later raises `onpass` for whatever the scene wires to it.
class TrigerEvent : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;

  Object finaldesti;
  Object control;
  Object control2;  // not used
  Object dummy;
  Object player;
  platform::EventList onpass;
  platform::Ref<platform::Transform> spawnpoint;  // not used

  void onTriggerEntered(platform::Collider& other) override;
  platform::Sequence gameon();

  static void describe(platform::TypeBuilder<TrigerEvent>& t) {
    t.field("finaldesti", &TrigerEvent::finaldesti)
        .field("control", &TrigerEvent::control)
        .field("control2", &TrigerEvent::control2)
        .field("dummy", &TrigerEvent::dummy)
        .field("player", &TrigerEvent::player)
        .field("onpass", &TrigerEvent::onpass)
        .field("spawnpoint", &TrigerEvent::spawnpoint);
  }
};
