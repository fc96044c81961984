#pragma once
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/Pcm.h"
#include "platform/core/Assets.h"

namespace platform {

// The sound of each clip, rendered from its synthesis parameters once and kept. A clip without
// parameters is silence of its length; one whose parameters are malformed, or that is longer
// than kLongestClipSeconds, is reported once on `report` and is silent too, so a bad file never
// stops the game.
class ClipPcmCache {
public:
  ClipPcmCache(std::filesystem::path assetRoot, std::ostream& report);

  std::shared_ptr<const Pcm> get(const AudioClip& clip);

private:
  std::filesystem::path root_;
  std::ostream& report_;
  std::map<std::string, std::shared_ptr<const Pcm>> cache_;
};

}  // namespace platform
