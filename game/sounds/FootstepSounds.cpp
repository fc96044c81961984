#include "game/sounds/FootstepSounds.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {
constexpr float kLiftOff = 0.2f;      // metres above the ground last stepped on that count as a jump
constexpr float kTeleport = 3;        // metres in one frame that are a move to another place, not a step
constexpr float kSmoothing = 0.2f;    // seconds the speed is smoothed over
}  // namespace

float FootstepSounds::strideAt(float speed) {
  // About two steps a second at a walk, three and a half at a sprint.
  const float cadence = std::clamp(1.6f + 0.3f * speed, 1.6f, 3.6f);
  return std::max(speed, 0.5f) / cadence;
}

void FootstepSounds::onAwake() { voice_.attach(*this, clip, volume); }

void FootstepSounds::onFrame() {
  const platform::Vec3 at = transform().position();
  const float dt = time().delta();
  if (!tracking_) {
    tracking_ = true;
    last_ = at;
    groundY_ = at.y;
    speed_ = 0;
    stride_ = 0;
    return;
  }
  const float flat = std::hypot(at.x - last_.x, at.z - last_.z);
  last_ = at;
  if (dt <= 0) return;
  if (flat > kTeleport) {
    groundY_ = at.y;
    stride_ = 0;
    return;
  }
  speed_ += (flat / dt - speed_) * std::min(1.0f, dt / kSmoothing);
  groundY_ = std::min(groundY_, at.y);
  if (at.y > groundY_ + kLiftOff) {
    airborne_ = true;
    return;
  }
  if (airborne_) {
    airborne_ = false;
    step();
    return;
  }
  if (speed_ < minSpeed) {
    stride_ = 0;
    return;
  }
  stride_ += flat / strideAt(speed_);
  if (stride_ >= 1) step();
}

void FootstepSounds::step() {
  stride_ = 0;
  groundY_ = last_.y;
  voice_.play();
}
