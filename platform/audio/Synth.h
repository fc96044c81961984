#pragma once
#include "platform/audio/Pcm.h"
#include "platform/audio/SynthPatch.h"

namespace platform {

// The patch rendered to exactly `seconds` of sound (rounded to whole samples at kSampleRate).
// The same patch always gives the same samples. An AssetError when the patch asks for more
// voices at once, on average, than a clip can sound.
Pcm renderSynth(const SynthPatch& patch, double seconds);

}  // namespace platform
