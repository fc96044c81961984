#include "platform/audio/ClipPcmCache.h"

#include <ostream>

#include "platform/audio/Synth.h"

namespace platform {

ClipPcmCache::ClipPcmCache(std::filesystem::path assetRoot, std::ostream& report)
    : root_(std::move(assetRoot)), report_(report) {}

std::shared_ptr<const Pcm> ClipPcmCache::get(const AudioClip& clip) {
  if (auto it = cache_.find(clip.path); it != cache_.end()) return it->second;
  if (clip.length > kLongestClipSeconds) {
    report_ << "sound: clip '" << clip.path << "' lasts " << clip.length << " s, longer than the " << kLongestClipSeconds
            << " s a clip can sound; it plays silent\n";
    return cache_[clip.path] = std::make_shared<const Pcm>();
  }
  std::optional<SynthPatch> patch;
  try {
    patch = readClipSynth(root_, clip.path);
  } catch (const AssetError& e) {
    report_ << "sound: " << e.what() << "; the clip plays silent\n";
  }
  Pcm pcm;
  try {
    pcm = renderSynth(patch.value_or(SynthPatch{}), clip.length);
  } catch (const AssetError& e) {
    report_ << "sound: clip '" << clip.path << "': " << e.what() << "; the clip plays silent\n";
  }
  return cache_[clip.path] = std::make_shared<const Pcm>(std::move(pcm));
}

}  // namespace platform
