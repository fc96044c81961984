#pragma once

namespace platform {

class Registry;

// Registers the audio component types (the audio source).
void registerAudioTypes(Registry& registry);

}  // namespace platform
