#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Registry.h"

namespace platform {

// A fighter's health. Setting it stores a changed value and raises onHealthChanged; a fighter
// whose health falls to 0 or below falls: it is flagged dead and onDeath is raised, once, until its
// health is above 0 again. Listeners read the value from the component.
//
// A game extends the fall by overriding fall(); the override does its own work and calls
// Health::fall, before or after it, to flag the fighter dead and raise onDeath. Until then the
// fighter reads as alive, and nothing it does falls it again. A derived type describes its fields
// with describeHealth.
class Health : public Component {
public:
  // How a fall came to light: by setting the health, or by asking isDead() about a health that
  // was at or below 0 without a set (as a scene may start a fighter).
  enum class FallCause { HealthSet, DeathAsked };

  float maxHealth = 100;
  EventList onHealthChanged;
  EventList onDeath;

  float current() const { return current_; }
  // current / maxHealth in 0..1, for bars.
  float fraction() const;
  void setCurrent(float value);
  void damage(float amount) { setCurrent(current_ - amount); }
  bool isDead();

  static void describe(TypeBuilder<Health>& t) { describeHealth(t); }

protected:
  virtual void fall(FallCause cause);

  template <class T>
  static void describeHealth(TypeBuilder<T>& t) {
    t.field("maxHealth", &Health::maxHealth)
        .field("current", &Health::current_)
        .field("onHealthChanged", &Health::onHealthChanged)
        .field("onDeath", &Health::onDeath)
        .method("setCurrent", &Health::setCurrent)
        .method("damage", &Health::damage);
  }

private:
  void fallUnlessFalling(FallCause cause);

  float current_ = 100;
  bool dead_ = false;
  bool falling_ = false;
};

}  // namespace platform
