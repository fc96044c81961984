#pragma once

namespace platform {

class Registry;

// Registers the core's component types (active switch, camera, renderer).
void registerCoreTypes(Registry& registry);

}  // namespace platform
