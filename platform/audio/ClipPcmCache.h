#pragma once
#include <filesystem>
#include <future>
#include <iosfwd>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio/Pcm.h"
#include "platform/core/Assets.h"

namespace platform {

// The sound of each clip, rendered from its synthesis parameters once, on a worker thread, and
// kept. A clip without parameters is silence of its length; one whose parameters are malformed,
// or that is longer than kLongestClipSeconds, is reported once on `report` and is silent too, so
// a bad file never stops the game. Used from one thread; the renders run beside it.
class ClipPcmCache {
public:
  using Sound = std::shared_future<std::shared_ptr<const Pcm>>;

  ClipPcmCache(std::filesystem::path assetRoot, std::ostream& report);

  // The clip's sound, its render started the first time the clip is asked for: wait on it, or
  // poll it where waiting would stall.
  Sound sound(const AudioClip& clip);
  // The clip's sound once rendered, waiting for the render if it still runs.
  std::shared_ptr<const Pcm> get(const AudioClip& clip) { return sound(clip).get(); }

private:
  std::shared_ptr<const Pcm> render(const AudioClip& clip);
  void reportLine(const std::string& line);

  std::filesystem::path root_;
  std::ostream& report_;
  std::mutex reportMutex_;
  std::map<std::string, Sound> cache_;  // last: its destruction waits for renders still running
};

}  // namespace platform
