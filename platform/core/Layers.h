#pragma once
#include <string>
#include <string_view>

namespace platform {

// The named layers of the build. Ray casts skip "Ignore Raycast" unless asked.
inline constexpr int kLayerCount = 32;
// The layer of this name, or -1.
int layerByName(std::string_view name);
// The name of a layer, or its number in decimal when it has none.
std::string layerName(int layer);
// The bit mask of the named layers.
unsigned layerMask(std::initializer_list<std::string_view> names);

}  // namespace platform
