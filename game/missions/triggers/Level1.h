#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// The bicycle level's opening: hides the player's camera and controls, plays the cutscene with
// its two figures, fades and hands the bicycle controls to the player.
class Level1 : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;
  inline static platform::Ref<Level1> instance;

  Object MainCamera;
  Object mainController;
  Object P1, P2;
  Object allP;
  Object cycleControl;
  Object cS1;
  Object fadeScreen;
  Object pasueButton;

  void onStart() override;
  platform::Sequence StartCS();

  static void describe(platform::TypeBuilder<Level1>& t) {
    t.field("MainCamera", &Level1::MainCamera)
        .field("mainController", &Level1::mainController)
        .field("P1", &Level1::P1)
        .field("P2", &Level1::P2)
        .field("allP", &Level1::allP)
        .field("cycleControl", &Level1::cycleControl)
        .field("cS1", &Level1::cS1)
        .field("fadeScreen", &Level1::fadeScreen)
        .field("pasueButton", &Level1::pasueButton);
  }
};
