#pragma once

namespace platform {
class Registry;
class World;
}  // namespace platform

// Registers every component type of the game.
void registerGameTypes(platform::Registry& registry);
// Adds the game's own services to a world whose store is in place.
void installGameServices(platform::World& world);
