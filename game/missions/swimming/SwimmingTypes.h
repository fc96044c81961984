/*
 * Declares the swimming registration entry point, needing only a forward-declared Registry.
 */
#pragma once

namespace platform {
class Registry;
}

void registerSwimmingTypes(platform::Registry& registry);
