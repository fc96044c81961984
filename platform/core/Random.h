#pragma once
#include <cstdint>
#include <random>

namespace platform {

// The game's seeded random numbers, the same sequence on every machine for a seed.
class Random {
public:
  explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
  void seed(std::uint32_t seed) { engine_.seed(seed); }
  // An integer in [low, high); `low` when the range is empty.
  int range(int low, int high);
  // A float in [low, high].
  float range(float low, float high);

private:
  std::uint32_t below(std::uint32_t bound);
  std::mt19937 engine_;
};

}  // namespace platform
