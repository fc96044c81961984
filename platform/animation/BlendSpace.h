#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// The weights (summing to 1) of clips placed at `points` for the parameters' value `at`: a clip at
// `at` takes all of the weight, and between clips the weight passes from one to the next along the
// line joining them. Each point's weight is its lowest share over the lines to the other points
// (gradient bands), so a point far beyond a nearer one gets none. Points on a line (y all 0) blend
// as a 1D blend: linearly between the two neighbours of `at`, held at the ends.
std::vector<float> blendWeights(const std::vector<Vec2>& points, const Vec2& at);

}  // namespace platform
