/*
 * Declares the function that adds the fight components to a registry.
 */
#pragma once

namespace platform {
class Registry;
}

void registerFightTypes(platform::Registry& registry);
