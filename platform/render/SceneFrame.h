#pragma once
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/MaterialTable.h"
#include "platform/core/Math.h"
#include "platform/core/Renderer.h"

namespace platform {

// Where the scene is seen from: a camera's world pose and lens, and the pixel size drawn into.
struct View {
  Vec3 position{0, 1, -10};
  Quat rotation{1, 0, 0, 0};
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  int width = 1280;
  int height = 720;
};

// The light and the air around the scene: a sun, a hemisphere of ambient light (sky above,
// ground below), the sky's gradient behind everything and distance fog. Daylight by default.
struct Environment {
  Vec3 sunDirection{-0.35f, -0.8f, 0.45f};  // the way the light travels
  Color sunColor{0.75f, 0.72f, 0.64f, 1};
  Color skyAmbient{0.5f, 0.55f, 0.65f, 1};
  Color groundAmbient{0.32f, 0.3f, 0.27f, 1};
  Color skyTop{0.3f, 0.52f, 0.85f, 1};
  Color skyHorizon{0.78f, 0.86f, 0.95f, 1};
  Color skyBottom{0.55f, 0.55f, 0.52f, 1};  // below the horizon, where no ground is drawn
  Color fogColor{0.78f, 0.86f, 0.95f, 1};
  float fogStart = 80;
  float fogEnd = 600;
};

// One primitive to draw: its shape, unit sized and centred on its origin (box 1 m cube, sphere
// 1 m across, capsule and cylinder 2 m tall along y and 1 m across, plane 1 m square facing +y),
// placed by the object's world matrix, in a colour with alpha, of a material by its index in the
// frame's table (-1: the plain colour).
struct DrawItem {
  Shape shape = Shape::Box;
  glm::mat4 world{1};
  Color color = kWhite;
  int material = -1;
};

// Everything the 3D renderer needs for one frame, as plain data. `time` is the game time in
// seconds, which moves the water.
struct SceneFrame {
  View view;
  Environment environment;
  std::vector<DrawItem> items;
  std::shared_ptr<const MaterialTable> materials;
  double time = 0;
};

}  // namespace platform
