#include "game/sounds/CrowdGroan.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace {

bool holdsSourceOf(const platform::GameObject& o, const std::string& path) {
  for (const platform::AudioSource* s : o.getComponents<platform::AudioSource>())
    if (s->clip() && s->clip()->path == path) return true;
  for (const auto& child : o.children())
    if (holdsSourceOf(*child, path)) return true;
  return false;
}

}  // namespace

void CrowdGroan::levelLost() {
  if (!clip || attached_ || groanedInScene()) return;
  voice_.attach(*this, clip, volume);
  attached_ = true;
  voice_.play();
}

// A groan's source is added when its sound first plays (`SoundOnShow`, and this voice), so one in
// the scene has played.
bool CrowdGroan::groanedInScene() const {
  for (const auto& root : world().roots())
    if (holdsSourceOf(*root, clip->path)) return true;
  return false;
}
