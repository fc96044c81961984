/*
 * Each late frame switches the back camera on, zooms it and then places it relative to the target.
 * The back camera has to be chosen first, because zooming and placement both work through
 * currentCamera. Yaw and height ease toward the target from the camera's own last pose, while the
 * roll is kept in currentTargetAngle.
 */
#include "game/bicycle/camSwitcher.h"

#include <algorithm>
#include <cmath>

#include "platform/core/FindOrFault.h"
#include "platform/physics/Rigidbody.h"

namespace {
constexpr float kWidestView = 85, kNarrowestView = 50, kRestingView = 60;
}

// The difference is brought into -180..180 before it is scaled, so 350 to 10 gives -340, then 20,
// and half way returns 360. The result isn't wrapped back into 0..360.
float camSwitcher::lerpAngle(float from, float to, float t) {
  float delta = std::fmod(to - from, 360.0f);
  if (delta < 0) delta += 360;
  if (delta > 180) delta -= 360;
  return from + delta * std::clamp(t, 0.0f, 1.0f);
}

void camSwitcher::onStart() {
  ctrlHub = &platform::findOrFault::object(world(), "gameScenario");
  outsideControls = &platform::findOrFault::component<controlHub>(*ctrlHub, "controlHub");
  backCamera->setEnabled(true);
  aroundCamera->setEnabled(false);
  currentCamera = backCamera;
  if (auto* body = gameObject().getComponent<platform::Rigidbody>()) body->freezeRotation = true;
  currentTargetAngle = cameraTarget->eulerAngles().z;
}

void camSwitcher::onLateFrame() {
  float dt = time().delta();
  keepBackCameraOn();
  zoomWithPedals(*currentCamera, dt);
  follow(currentCamera->transform(), dt);
}

void camSwitcher::keepBackCameraOn() {
  backCamera->setEnabled(true);
  backCamera->gameObject().setActive(true);
  aroundCamera->setEnabled(false);
  aroundCamera->gameObject().setActive(false);
  currentCamera = backCamera;
}

// Pedalling widens the view by 20°/s and braking narrows it, within 50..85°, while it drifts
// back toward 60° by 10°/s.
void camSwitcher::zoomWithPedals(platform::Camera& camera, float dt) const {
  float fov = camera.fieldOfView + outsideControls->Vertical * 20 * dt;
  fov = std::clamp(fov, kNarrowestView, kWidestView);
  // The drift comes after the clamp and adds to the pedal term: with Vertical at 1 the view gains
  // 30° per second below 60° but only 10° above it.
  if (fov < kRestingView) fov += 10 * dt;
  if (fov > kRestingView) fov -= 10 * dt;
  camera.fieldOfView = fov;
}

void camSwitcher::follow(platform::Transform& camera, float dt) {
  platform::Transform& target = *cameraTarget;
  float yaw = lerpAngle(camera.eulerAngles().y, target.eulerAngles().y, 3 * dt);
  float wantedHeight = target.position().y + height;
  // Capping the factor at 1 keeps a long frame from carrying the camera past the wanted height.
  float cameraHeight = camera.position().y + (wantedHeight - camera.position().y) * std::min(2 * dt, 1.0f);
  platform::Vec3 behind = platform::quatFromEuler({0, yaw, 0}) * platform::kForward * dist;
  platform::Vec3 at = target.position() - behind;
  camera.setPosition({at.x, cameraHeight, at.z});
  // Has to run before the angles are set, since it refreshes currentTargetAngle. The default
  // height of 1 gives a pitch of 10°.
  followRoll();
  camera.setEulerAngles({height * 10, yaw, currentTargetAngle});
}

// A tenth of the target's roll; exactly level or upside down keeps the last value.
void camSwitcher::followRoll() {
  float roll = cameraTarget->eulerAngles().z;
  // A roll of 30° gives 3°, and 330°, which is 30° the other way, gives -3°.
  if (roll > 0 && roll < 180) currentTargetAngle = roll / 10;
  if (roll > 180) currentTargetAngle = (360 - roll) / -10;
}

void camSwitcher::describe(platform::TypeBuilder<camSwitcher>& t) {
  using C = camSwitcher;
  t.field("backCamera", &C::backCamera)
      .field("aroundCamera", &C::aroundCamera)
      .field("cameraTarget", &C::cameraTarget)
      .field("currentCamera", &C::currentCamera)
      .field("dist", &C::dist)
      .field("height", &C::height)
      .field("currentTargetAngle", &C::currentTargetAngle)
      .field("ctrlHub", &C::ctrlHub)
      .field("outsideControls", &C::outsideControls);
}
