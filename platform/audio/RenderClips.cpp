// render_clips ASSETS_DIR OUT_DIR: renders every clip under ASSETS_DIR/audio to OUT_DIR/NAME.wav
// and prints each one's length, RMS and peak, to check the sound by measurement.
#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <iostream>
#include <vector>

#include "platform/audio/Synth.h"
#include "platform/audio/WavWriter.h"
#include "platform/core/Assets.h"

using namespace platform;

// Returns 2 for a wrong argument count, 1 for a missing audio folder or at the first clip that
// fails, and 0 once every clip is written.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: render_clips ASSETS_DIR OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path root = argv[1], outDir = argv[2];
  if (!std::filesystem::is_directory(root / "audio")) {
    std::cerr << "render_clips: no folder '" << (root / "audio").string() << "'\n";
    return 1;
  }
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(root / "audio"))
    if (entry.path().filename().string().ends_with(".clip.json")) paths.push_back("audio/" + entry.path().filename().string());
  // A directory lists its entries in no fixed order; sorting keeps the printed lines comparable
  // between runs.
  std::sort(paths.begin(), paths.end());
  std::filesystem::create_directories(outDir);
  Assets assets;
  assets.setRoot(root);
  for (const std::string& path : paths) {
    try {
      const auto clip = assets.load<AudioClip>(path);
      // Renders directly instead of through ClipPcmCache, so a malformed patch throws and ends the
      // run rather than turning silent. A clip without parameters goes through as a default patch.
      const Pcm pcm = renderSynth(readClipSynth(root, path).value_or(SynthPatch{}), clip->length);
      const std::string name = std::filesystem::path(path).filename().string();
      // Cuts the whole double extension: door.clip.json becomes door.wav.
      const auto file = outDir / (name.substr(0, name.size() - std::string(".clip.json").size()) + ".wav");
      WavWriter wav(file, kSampleRate, 1);
      wav.append(pcm.data(), pcm.size());
      wav.close();
      const Loudness l = measure(pcm.data(), pcm.size());
      std::cout << fmt::format("{:<40} {:8.3f} s  rms {:.4f}  peak {:.4f}\n", file.string(),
                               double(pcm.size()) / kSampleRate, l.rms, l.peak);
    } catch (const std::exception& e) {
      std::cerr << "render_clips: " << path << ": " << e.what() << "\n";
      // WAV files written before the failure stay in the folder.
      return 1;
    }
  }
  return 0;
}
