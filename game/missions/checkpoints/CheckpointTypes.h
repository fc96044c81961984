/*
 * Declares the function that adds the checkpoint components to a registry.
 */
#pragma once

namespace platform {
class Registry;
}

void registerCheckpointTypes(platform::Registry& registry);
