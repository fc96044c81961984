/*
 * Renders clips to samples on background tasks and shares each result by clip path. Clips that are
 * too long or raise an AssetError are reported and still yield a result.
 */
#include "platform/audio/ClipPcmCache.h"

#include <fmt/format.h>

#include <ostream>
#include <sstream>

#include "platform/audio/Synth.h"

namespace platform {

ClipPcmCache::ClipPcmCache(std::filesystem::path assetRoot, std::ostream& report)
    : root_(std::move(assetRoot)), report_(report) {}

ClipPcmCache::Sound ClipPcmCache::sound(const AudioClip& clip) {
  if (auto it = cache_.find(clip.path); it != cache_.end()) return it->second;
  // The clip is copied into the task, so the caller's may go away, but the cache itself must
  // outlive the rendering.
  return cache_[clip.path] = std::async(std::launch::async, [this, clip] { return render(clip); }).share();
}

std::shared_ptr<const Pcm> ClipPcmCache::render(const AudioClip& clip) {
  if (clip.length > kLongestClipSeconds) {
    std::ostringstream line;
    line << "sound: clip '" << clip.path << "' lasts " << clip.length << " s, longer than the " << kLongestClipSeconds
         << " s a clip can sound; it plays silent";
    reportLine(line.str());
    return std::make_shared<const Pcm>();
  }
  std::optional<SynthPatch> patch;
  try {
    patch = readClipSynth(root_, clip.path);
  } catch (const AssetError& e) {
    reportLine(fmt::format("sound: {}; the clip plays silent", e.what()));
  }
  Pcm pcm;
  try {
    // After a failed read the default patch is rendered at the clip's length; if rendering fails,
    // the samples stay empty.
    pcm = renderSynth(patch.value_or(SynthPatch{}), clip.length);
  } catch (const AssetError& e) {
    reportLine(fmt::format("sound: clip '{}': {}; the clip plays silent", clip.path, e.what()));
  }
  return std::make_shared<const Pcm>(std::move(pcm));
}

void ClipPcmCache::reportLine(const std::string& line) {
  // Several renders may report at once; the lock keeps their lines whole.
  std::lock_guard lock(reportMutex_);
  report_ << line << '\n';
}

}  // namespace platform
