#pragma once
#include <fmt/format.h>
#include <memory>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "support/TempDir.h"

namespace testing_support {

// A square wave at half scale: the mixer's input whose every sample is known.
inline std::string squareClip(double seconds, bool loop = false) {
  return fmt::format(R"({{"length": {}, "synth": {{"gain": 0.5, "loop": {}, "tracks": [{{"instrument":
      {{"wave": "square", "envelope": {{"attack": 0, "release": 0}}}}, "notes": ["A4:{}"]}}]}}}})",
                     seconds, loop, seconds);
}

// A world whose Audio service plays on `output`, with sources playing clips written to a temp folder.
class AudioWorld {
public:
  template <class Output>
  Output& use(std::unique_ptr<Output> output) {
    Output& out = *output;
    world.provide(std::make_unique<platform::Audio>(world, std::move(output)));
    return out;
  }

  platform::AudioSource& source(const std::string& name, const std::string& clipText) {
    dir.write(name + ".clip.json", clipText);
    auto& s = world.createObject(name).addComponent<platform::AudioSource>();
    s.setClip(world.assets().load<platform::AudioClip>(name + ".clip.json"));
    return s;
  }

  TempDir dir;
  platform::World world;
  AudioWorld() { world.setAssetRoot(dir.path()); }
};

}  // namespace testing_support
