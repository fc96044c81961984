#pragma once

namespace platform {

class Registry;

// Registers the kit's component types: path follower, on-foot controller, third-person camera,
// health and health bar, melee fighter, fight input, fighter AI, cutscene, touch button and stick.
void registerKitTypes(Registry& registry);

}  // namespace platform
