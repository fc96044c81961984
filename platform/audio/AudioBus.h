#pragma once
#include <array>
#include <cstddef>

#include "platform/core/Registry.h"

namespace platform {

// The group a source's sound is mixed in, each with a volume of its own under the master volume:
// the game's effects or its music.
enum class AudioBus { Effects, Music };
inline constexpr std::size_t kAudioBusCount = 2;

template <>
struct EnumNames<AudioBus> {
  static constexpr std::array names{"Effects", "Music"};
};

}  // namespace platform
