#pragma once
#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace platform {

// A camera the window front end renders from; the enabled flag switches it.
class Camera : public Component {
public:
  float fieldOfView = 60;    // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;  // of the enabled cameras the highest depth draws

  // Joins the world's Graphics while enabled on an active object.
  void onEnabled() override;
  void onDisabled() override;

  static void describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth);
  }
};

}  // namespace platform
