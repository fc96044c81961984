#pragma once
#include "platform/core/Math.h"

namespace platform {

// A shake of the drawn view: an offset and a small turn that jitter and die away over its length.
// The camera objects stay where the game puts them; only the drawing moves.
class CameraShake {
public:
  // Degrees the view turns a metre of shake.
  static constexpr float kTurnPerMetre = 10;

  // Shakes by up to `strength` metres for `seconds`; a weaker kick than what is left of the
  // current shake keeps the current one's strength.
  void kick(float strength, float seconds);
  void advance(float dt);
  bool active() const { return left_ > 0; }
  // In the view's frame: x right, y up, z ahead.
  Vec3 offset() const;
  // Pitch, yaw and roll in degrees.
  Vec3 turn() const;

private:
  float now() const;  // the shake's strength left

  float strength_ = 0;
  float length_ = 0;
  float left_ = 0;
  float time_ = 0;
};

}  // namespace platform
