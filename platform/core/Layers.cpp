/*
 * Maps layer names to numbers and back through a fixed table whose index is the layer number.
 */
#include "platform/core/Layers.h"

#include <array>

namespace platform {

namespace {
constexpr std::array<std::string_view, 10> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Ground", "Player"};
}

int layerByName(std::string_view name) {
  // An empty name must not match the unnamed slots, the first of which is 3.
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (!name.empty() && kNames[i] == name) return static_cast<int>(i);
  return -1;
}

std::string layerName(int layer) {
  if (layer >= 0 && layer < static_cast<int>(kNames.size()) && !kNames[layer].empty())
    return std::string(kNames[layer]);
  return std::to_string(layer);
}

// Unknown names add no bit. "Ground" (8) and "Player" (9) give 0x300.
unsigned layerMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (auto n : names)
    if (int l = layerByName(n); l >= 0) mask |= 1u << l;
  return mask;
}

}  // namespace platform
