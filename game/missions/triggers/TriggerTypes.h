/*
 * Declares the trigger registration call; a forward declaration of Registry is enough for a
 * reference.
 */
#pragma once

namespace platform {
class Registry;
}

void registerTriggerTypes(platform::Registry& registry);
