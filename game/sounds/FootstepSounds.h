#pragma once
#include "game/sounds/EffectVoice.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Registry.h"

// A figure's footsteps on its ground (`clip` is the step on that surface), from how the figure
// moves rather than from its posed feet, so that a window and a headless run hear the same steps.
// A step falls each stride the figure covers over the ground; the stride lengthens with speed
// from a walk to a sprint. Nothing steps in the air (a hurdle jump lands with a step), below
// `minSpeed`, or across a jump of the figure to another place.
class FootstepSounds : public platform::Component {
public:
  EffectVoice::Clip clip;
  float volume = 0.6f;
  float minSpeed = 0.4f;  // m/s

  void onAwake() override;
  void onEnabled() override { tracking_ = false; }
  void onFrame() override;

  static void describe(platform::TypeBuilder<FootstepSounds>& t) {
    t.field("clip", &FootstepSounds::clip).field("volume", &FootstepSounds::volume).field("minSpeed", &FootstepSounds::minSpeed);
  }

  // Metres from one step to the next at `speed` m/s.
  static float strideAt(float speed);

private:
  void step();

  EffectVoice voice_;
  bool tracking_ = false;
  bool airborne_ = false;
  platform::Vec3 last_{};
  float groundY_ = 0;
  float speed_ = 0;   // smoothed, m/s
  float stride_ = 0;  // share of the current stride covered
};
