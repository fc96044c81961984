#include "platform/effects/ScreenFade.h"

#include <algorithm>

namespace platform {

// Eased, so the picture comes up quickly and settles.
float ScreenFade::opacity(double now) const {
  if (startedAt_ < 0) return 0;
  double left = std::clamp(1 - (now - startedAt_) / kSeconds, 0.0, 1.0);
  return static_cast<float>(left * left);
}

}  // namespace platform
