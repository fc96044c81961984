#pragma once
#include "platform/core/Math.h"

namespace platform {

class Camera;

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};  // unit length
};

// The ray from `camera` through a point of a width × height screen, in pixels from the bottom
// left; the camera looks along its forward axis with a vertical field of view.
Ray cameraRay(const Camera& camera, Vec2 screen, int width, int height);

}  // namespace platform
