/*
 * Declares the switch registration entry point, needing only a forward-declared Registry.
 */
#pragma once

namespace platform {
class Registry;
}

void registerSwitchTypes(platform::Registry& registry);
