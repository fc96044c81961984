/*
 * Turns a pixel into a world-space ray through a plane one unit ahead of the camera.
 */
#include "platform/physics/CameraRay.h"

#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Transform.h"

namespace platform {

Ray cameraRay(const Camera& camera, Vec2 screen, int width, int height) {
  float w = static_cast<float>(width), h = static_cast<float>(height);
  float halfHeight = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  // On an 800 × 600 screen, x = 400 maps to 0 and x = 800 to halfHeight * 4/3.
  Vec3 local{(2 * screen.x / w - 1) * halfHeight * w / h, (2 * screen.y / h - 1) * halfHeight, 1};
  const Transform& t = camera.transform();
  return {t.position(), glm::normalize(t.rotation() * local)};
}

}  // namespace platform
