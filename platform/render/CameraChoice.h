#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>

#include "platform/core/Object.h"

namespace platform {

// An enabled camera as the choice sees it: its depth and when it was last enabled (a larger stamp
// is more recent).
struct CameraCandidate {
  float depth = 0;
  std::uint64_t enabledAt = 0;
};

// The index of the camera that draws: the highest depth; among equals the one enabled most
// recently, and among those the first. None when no camera is enabled.
std::optional<std::size_t> drawingCamera(std::span<const CameraCandidate> enabled);

// Stamps cameras with the frame in which they became enabled, so the choice can prefer the most
// recently enabled.
class CameraStamps {
public:
  // The stamp of a camera enabled in this frame: the frame in which it became enabled.
  std::uint64_t stamp(const Object& camera);
  // Forgets the cameras not stamped in this frame, so enabling one again stamps it anew.
  void endFrame();

private:
  struct Entry {
    std::weak_ptr<const void> live;  // tells a destroyed camera from a new one at its address
    std::uint64_t since = 0;
    bool seen = false;
  };
  std::uint64_t frame_ = 1;
  std::map<const Object*, Entry> entries_;
};

}  // namespace platform
