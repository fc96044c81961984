/*
 * Picks the camera that draws and keeps the enable stamps that settle ties in depth. A camera
 * keeps its stamp only while it is stamped in each frame before endFrame().
 */
#include "platform/render/CameraChoice.h"

namespace platform {

std::optional<std::size_t> drawingCamera(std::span<const CameraCandidate> enabled) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < enabled.size(); ++i) {
    const CameraCandidate& c = enabled[i];
    if (!best) {
      best = i;
      continue;
    }
    const CameraCandidate& b = enabled[*best];
    // Depths 0, 1, 1 with stamps 5, 2, 3 give index 2; a full tie keeps the earlier index.
    if (c.depth > b.depth || (c.depth == b.depth && c.enabledAt > b.enabledAt)) best = i;
  }
  return best;
}

std::uint64_t CameraStamps::stamp(const Object& camera) {
  Entry& e = entries_[&camera];
  // A new entry's token is empty and so counts as expired, which gives a first sighting the
  // current frame too.
  if (e.live.expired()) e = {camera.liveToken(), frame_, false};
  e.seen = true;
  return e.since;
}

void CameraStamps::endFrame() {
  std::erase_if(entries_, [](const auto& kv) { return !kv.second.seen; });
  for (auto& [camera, e] : entries_) e.seen = false;
  ++frame_;
}

}  // namespace platform
