#pragma once

namespace platform {
class Registry;
}

// Registers the sound components that play the game's moments.
void registerSoundTypes(platform::Registry& registry);
