#pragma once

namespace platform {

class Registry;

// Registers the animation component types (the animator).
void registerAnimationTypes(Registry& registry);

}  // namespace platform
