#pragma once
#include "platform/render/CameraChoice.h"
#include "platform/render/SceneFrame.h"
#include "platform/render/UiFrame.h"

namespace platform {

class World;

// Reads a world into the renderers' plain frames from the lists its services keep: every active
// renderer as a draw item, seen from the camera that draws (the highest depth, among equals the one
// enabled most recently; with none enabled the last view stays), and the images and texts under
// enabled canvases that the Ui keeps, then the frame's immediate labels on top. Take the scene
// once a frame: the camera choice counts frames by it. With the world's Effects, the scene also
// holds their particles and is seen through their shake, and the UI lies under their fade.
// Renderers name their materials in the table of the world's asset folder, read when the capture
// is made; a name it lacks draws plain.
class SceneCapture {
public:
  explicit SceneCapture(World& world);

  // The scene at `width` x `height` window pixels.
  SceneFrame scene(int width, int height);
  UiFrame ui() const;

private:
  void addFade(UiFrame& frame) const;
  int materialIndex(const Renderer& r) const;

  World& world_;
  std::shared_ptr<const MaterialTable> materials_;
  CameraStamps stamps_;
  View lastView_;
};

}  // namespace platform
