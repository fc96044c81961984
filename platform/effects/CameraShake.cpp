#include "platform/effects/CameraShake.h"

#include <algorithm>
#include <cmath>

namespace platform {

void CameraShake::kick(float strength, float seconds) {
  if (seconds <= 0 || strength <= 0) return;
  strength_ = std::max(now(), strength);
  length_ = left_ = seconds;
}

void CameraShake::advance(float dt) {
  if (!active()) return;
  left_ = std::max(0.0f, left_ - dt);
  time_ += dt;
}

// Dies away with the square of the time left, so it ends without a jolt.
float CameraShake::now() const {
  if (!active()) return 0;
  float share = left_ / length_;
  return strength_ * share * share;
}

// Sines of unrelated frequencies: an irregular jitter with no random numbers to draw.
Vec3 CameraShake::offset() const {
  float s = now();
  return {s * std::sin(time_ * 37.1f), s * std::sin(time_ * 29.3f + 1.3f), 0};
}

Vec3 CameraShake::turn() const {
  float s = now() * kTurnPerMetre;
  return {s * std::sin(time_ * 23.7f + 0.4f), s * std::sin(time_ * 31.9f + 2.1f), 0.5f * s * std::sin(time_ * 17.3f)};
}

}  // namespace platform
