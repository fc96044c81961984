#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

// The reverse button of level 7's bicycle: like the common one, but turning reverse off also holds
// the bicycle still for 0.2 s and leaves drive and brake power alone.
class BicycleReverseHandlingsl7 : public platform::Component {
public:
  using Object = platform::Ref<platform::GameObject>;

  Object bicyclecontrol;  // the bicycle's root, with bicycle_code and its rigid body
  Object Img1;            // icon while riding forward
  Object img2;            // icon while reverse is on

  void OnRFbtnClick();
  // Releases the hold after 0.2 s: a fresh sequence for each call.
  platform::Sequence stopiskinematic();

  static void describe(platform::TypeBuilder<BicycleReverseHandlingsl7>& t) {
    t.field("bicyclecontrol", &BicycleReverseHandlingsl7::bicyclecontrol)
        .field("Img1", &BicycleReverseHandlingsl7::Img1)
        .field("img2", &BicycleReverseHandlingsl7::img2);
    t.method("OnRFbtnClick", &BicycleReverseHandlingsl7::OnRFbtnClick);
  }
};
