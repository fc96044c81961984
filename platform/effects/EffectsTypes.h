#pragma once

namespace platform {

class Registry;

// Registers the effects' component types: the particle emitter and the watchers that throw
// particles or shake the view at the game's moments.
void registerEffectsTypes(Registry& registry);

}  // namespace platform
