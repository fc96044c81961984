/*
 * Evaluates a piecewise cubic through keys that the constructor sorts by time, an order the binary
 * search in evaluate() relies on.
 */
#include "platform/core/Curve.h"

#include <algorithm>

namespace platform {

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys)) {
  std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float Curve::evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // First key later than t; when t falls exactly on an inner key, that key becomes `a` and s is 0.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Key& k) { return x < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  float s = (t - a.time) / span;
  // At s = 0.5 each value weighs 0.5 and the tangents 0.125 and -0.125, times span because they
  // are slopes per unit of time.
  float s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * span * b.inTangent;
}

}  // namespace platform
