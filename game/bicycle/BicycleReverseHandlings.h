#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// The reverse button: turns reverse on at any speed, holding the bicycle still for 0.2 s; turning it
// off cuts the rear drive and sets the front brake power to 100 for the rest of the scene.
class BicycleReverseHandlings : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;

  Object bicyclecontrol;  // the bicycle's root, with bicycle_code and its rigid body
  Object Img1;            // icon while riding forward
  Object img2;            // icon while reverse is on

  void OnRFbtnClick();
  // Releases the hold after 0.2 s: a fresh sequence for each call.
  platform::Sequence stopiskinematic();

  static void describe(platform::TypeBuilder<BicycleReverseHandlings>& t) {
    t.field("bicyclecontrol", &BicycleReverseHandlings::bicyclecontrol)
        .field("Img1", &BicycleReverseHandlings::Img1)
        .field("img2", &BicycleReverseHandlings::img2);
    t.method("OnRFbtnClick", &BicycleReverseHandlings::OnRFbtnClick);
  }
};
