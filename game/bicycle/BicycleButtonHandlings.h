#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// Swaps the reverse button for its stand-in by the stored pedal-state flags "Accelerating",
// "Reverse" and "Braked", every frame. Nothing in the game writes those flags, so with none stored
// the buttons stay as the scene has them.
class BicycleButtonHandlings : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;

  Object reversebtn;
  Object dummyreverse;

  void onFrame() override;

  static void describe(platform::TypeBuilder<BicycleButtonHandlings>& t) {
    t.field("reversebtn", &BicycleButtonHandlings::reversebtn).field("dummyreverse", &BicycleButtonHandlings::dummyreverse);
  }

private:
  void showReverse(bool on);
};
