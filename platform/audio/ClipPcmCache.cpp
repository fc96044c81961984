#include "platform/audio/ClipPcmCache.h"

#include <ostream>

#include "platform/audio/Synth.h"

namespace platform {

ClipPcmCache::ClipPcmCache(std::filesystem::path assetRoot, std::ostream& report)
    : root_(std::move(assetRoot)), report_(report) {}

std::shared_ptr<const Pcm> ClipPcmCache::get(const AudioClip& clip) {
  if (auto it = cache_.find(clip.path); it != cache_.end()) return it->second;
  std::optional<SynthPatch> patch;
  try {
    patch = readClipSynth(root_, clip.path);
  } catch (const AssetError& e) {
    report_ << "sound: " << e.what() << "; the clip plays silent\n";
  }
  auto pcm = std::make_shared<const Pcm>(renderSynth(patch.value_or(SynthPatch{}), clip.length));
  cache_[clip.path] = pcm;
  return pcm;
}

}  // namespace platform
