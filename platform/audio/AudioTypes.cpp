/*
 * Adds the audio source component to a registry under "AudioSource".
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"

namespace platform {

void registerAudioTypes(Registry& registry) { registry.add<AudioSource>("AudioSource"); }

}  // namespace platform
