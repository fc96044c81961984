#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// A level opening: plays the cutscene with the cameras off, shows the objective, then the final
// destination marker and the player camera.
class Level10 : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;
  inline static platform::Ref<Level10> instance;

  Object MainCamera;
  Object objective;
  Object cs1;
  Object finaldesti;
  Object playercam;

  void onStart() override;
  platform::Sequence StartCS();

  static void describe(platform::TypeBuilder<Level10>& t) {
    t.field("MainCamera", &Level10::MainCamera)
        .field("objective", &Level10::objective)
        .field("cs1", &Level10::cs1)
        .field("finaldesti", &Level10::finaldesti)
        .field("playercam", &Level10::playercam);
  }
};
