/*
 * Declares the race registration call, with Registry only forward-declared.
 */
#pragma once

namespace platform {
class Registry;
}

void registerRaceTypes(platform::Registry& registry);
