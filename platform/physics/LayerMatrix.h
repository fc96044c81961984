#pragma once
#include <array>
#include <stdexcept>
#include <string>

#include "platform/core/Layers.h"

namespace platform {

// Which layers collide with which: symmetric, every pair on by default.
class LayerMatrix {
public:
  LayerMatrix() { masks_.fill(~0u); }

  void set(int a, int b, bool collide) {
    check(a);
    check(b);
    setBit(a, b, collide);
    setBit(b, a, collide);
  }
  bool collide(int a, int b) const {
    check(a);
    check(b);
    return (masks_[a] >> b) & 1u;
  }
  // The layers that `layer` collides with, as bits.
  unsigned mask(int layer) const { return masks_[layer]; }

private:
  static void check(int layer) {
    if (layer < 0 || layer >= kLayerCount) throw std::invalid_argument("no layer " + std::to_string(layer));
  }
  void setBit(int row, int layer, bool on) { masks_[row] = on ? masks_[row] | (1u << layer) : masks_[row] & ~(1u << layer); }

  std::array<unsigned, kLayerCount> masks_;
};

}  // namespace platform
