#pragma once
#include <span>
#include <string_view>

namespace platform {
class Registry;
class World;
}  // namespace platform

// Registers every component type of the game.
void registerGameTypes(platform::Registry& registry);
// Adds the game's own services to a world whose store is in place.
void installGameServices(platform::World& world);
// The build settings the game reads: a settings file must hold every one.
std::span<const std::string_view> gameSettingKeys();
