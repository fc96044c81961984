/*
 * Reads the animator's state name each frame and drives two voices from it: a countdown for the
 * dive and a distance sum for the strokes.
 */
#include "game/sounds/SwimSounds.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void SwimSounds::onAwake() {
  diveVoice_.attach(*this, dive, volume);
  strokeVoice_.attach(*this, stroke, volume * 0.6f);
}

std::string SwimSounds::state() const {
  const platform::Animator* animator = gameObject().getComponentInChildren<platform::Animator>();
  return animator ? animator->currentState() : std::string();
}

void SwimSounds::onFrame() {
  const platform::Vec3 at = transform().position();
  const std::string now = state();
  if (!tracking_ || now != state_) {
    // A jump already under way on the first tracked frame starts no countdown.
    if (tracking_ && now == "jump") untilSplash_ = diveDelay;
    if (now == "swim") swum_ = 0;
    tracking_ = true;
    state_ = now;
    last_ = at;
  }
  // Runs whatever the state is now, so leaving "jump" early does not cancel the splash; below 0
  // means none is pending.
  if (untilSplash_ >= 0) {
    untilSplash_ -= time().delta();
    if (untilSplash_ < 0) diveVoice_.play();
  }
  if (state_ == "swim") {
    swum_ += std::hypot(at.x - last_.x, at.z - last_.z);
    if (swum_ >= strokeLength) {
      // Distance beyond the stroke length is dropped, not carried over.
      swum_ = 0;
      strokeVoice_.play();
    }
  }
  last_ = at;
}
