/*
 * Computes blend weights by gradient bands, comparing each pair of points.
 */
#include "platform/animation/BlendSpace.h"

#include <algorithm>
#include <numeric>

namespace platform {

std::vector<float> blendWeights(const std::vector<Vec2>& points, const Vec2& at) {
  std::vector<float> weights(points.size(), 1.0f);
  for (std::size_t i = 0; i < points.size(); ++i)
    for (std::size_t j = 0; j < points.size(); ++j) {
      const Vec2 band = points[j] - points[i];
      const float span = glm::dot(band, band);
      // Coinciding points have no line between them and would divide by 0; skipped, they get equal
      // weights.
      if (i == j || span <= 0) continue;
      // For points 0, 1 and 3 on a line and `at` 2, the lowest shares are 0, 0.5 and 0.5.
      const float share = 1 - glm::dot(at - points[i], band) / span;
      weights[i] = std::min(weights[i], std::clamp(share, 0.0f, 1.0f));
    }
  const float total = std::accumulate(weights.begin(), weights.end(), 0.0f);
  if (total <= 0) return std::vector<float>(points.size(), 1.0f / static_cast<float>(points.size()));
  for (float& w : weights) w /= total;
  return weights;
}

}  // namespace platform
