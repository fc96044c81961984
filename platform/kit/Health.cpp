/*
 * Keeps the health value and the dead flag in step. Setting the health and asking isDead() can
 * both find a fall, and both go through one guard before the virtual fall().
 */
#include "platform/kit/Health.h"

#include <algorithm>

namespace platform {

float Health::fraction() const { return maxHealth > 0 ? std::clamp(current_ / maxHealth, 0.0f, 1.0f) : 0.0f; }

void Health::setCurrent(float value) {
  if (value != current_) {
    current_ = value;
    onHealthChanged.invoke();
  }
  // Reads current_ again after the listeners ran, so one that heals the fighter above 0 prevents
  // the fall.
  if (!dead_ && current_ <= 0)
    fallUnlessFalling(FallCause::HealthSet);
  else if (dead_ && current_ > 0)
    dead_ = false;
}

bool Health::isDead() {
  if (!dead_ && current_ <= 0) fallUnlessFalling(FallCause::DeathAsked);
  return dead_;
}

void Health::fallUnlessFalling(FallCause cause) {
  // An override or onDeath listener may set the health or call isDead() during the fall; this
  // stops it from starting another.
  if (falling_) return;
  falling_ = true;
  // The destructor clears the flag even when fall() throws.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{falling_};
  fall(cause);
}

void Health::fall(FallCause) {
  dead_ = true;
  onDeath.invoke();
}

}  // namespace platform
