#pragma once
#include "game/bicycle/controlHub.h"
#include "platform/core/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

// The bicycle's chase camera: follows the target from behind and above, turns with it smoothly,
// rolls a tenth of the target's roll, and widens its view with pedalling and narrows it braking.
class camSwitcher : public platform::Component {
public:
  platform::Ref<platform::Camera> backCamera;
  platform::Ref<platform::Camera> aroundCamera;  // kept switched off
  platform::Ref<platform::Transform> cameraTarget;
  platform::Ref<platform::Camera> currentCamera;
  float dist = 3;    // behind the target
  float height = 1;  // above the target, and the camera's pitch factor
  float currentTargetAngle = 0;  // camera roll, degrees
  platform::Ref<platform::GameObject> ctrlHub;
  platform::Ref<controlHub> outsideControls;

  // Linear interpolation of angles in degrees the short way round, t clamped to 0..1.
  static float lerpAngle(float from, float to, float t);

  void onStart() override;
  void onLateFrame() override;

  static void describe(platform::TypeBuilder<camSwitcher>& t);

private:
  void keepBackCameraOn();
  void zoomWithPedals(platform::Camera& camera, float dt) const;
  void follow(platform::Transform& camera, float dt);
  void followRoll();
};
