#include "platform/core/Random.h"

namespace platform {

// Unbiased draw in [0, bound) by rejection, independent of the standard library's distributions.
std::uint32_t Random::below(std::uint32_t bound) {
  std::uint32_t limit = static_cast<std::uint32_t>(-bound) % bound;  // 2^32 mod bound
  for (;;) {
    auto r = static_cast<std::uint32_t>(engine_());
    if (r >= limit) return r % bound;
  }
}

int Random::range(int low, int high) {
  if (high <= low) return low;
  auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(high) - low);
  return static_cast<int>(static_cast<std::int64_t>(low) + below(span));
}

float Random::range(float low, float high) {
  double unit = static_cast<double>(engine_()) / 4294967295.0;
  return static_cast<float>(low + (high - low) * unit);
}

}  // namespace platform
