#pragma once
#include "game/missions/switches/ObjectSwitch.h"
#include "platform/core/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/Canvas.h"

// Shows the guns while this object is active, with the canvas drawn as a screen overlay and given
// the selection camera.
class OnEnableDisable : public platform::Component {
public:
  object_switch::Object Guns;
  platform::Ref<platform::Canvas> canvas;
  platform::Ref<platform::Camera> SelectionCamera;

  void onEnabled() override;
  void onDisabled() override;

  static void describe(platform::TypeBuilder<OnEnableDisable>& t) {
    t.field("Guns", &OnEnableDisable::Guns)
        .field("canvas", &OnEnableDisable::canvas)
        .field("SelectionCamera", &OnEnableDisable::SelectionCamera);
  }
};
