#pragma once

namespace platform {

class Registry;

// Registers the animation component types (the animator, the figure look, the travel spin).
void registerAnimationTypes(Registry& registry);

}  // namespace platform
